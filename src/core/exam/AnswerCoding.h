// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

// How the answer controls of a question map to the text kept in the run's
// answer list, which scoring compares with the answer key.
namespace answer {

// The question type codes, compared exactly as two characters.
inline const QString kMC = QStringLiteral("MC");
inline const QString kMA = QStringLiteral("MA");
inline const QString kFL = QStringLiteral("FL");
inline const QString kTF = QStringLiteral("TF");

// The type codes in the order of their type numbers, which is also the order
// of the editor's type options and of the question panel's answer controls.
inline const std::array<QString, 4> kTypeCodes = {kMC, kMA, kFL, kTF};

// 0 "MC", 1 "MA", 2 "FL", 3 "TF"; -1 for any other code.
int TypeNumber(const QString& qtype);
// The code of a type number; empty for any other number.
QString TypeCode(int typeNumber);

// "A" to "E" for choices 0 to 4.
QString Letter(int index);

// What the answer controls hold.
struct Screen {
    std::array<bool, 5> options{};  // the answer options of choices A to E on
    std::array<bool, 5> checks{};   // the answer boxes of choices A to E ticked
    QString fill;                   // the fill-in box's text
    bool tfFalse = false;           // "False" on
    bool tfTrue = false;            // "True" on

    friend bool operator==(const Screen&, const Screen&) = default;
};

// The answer to keep for a question of the given type. An "MC" question with
// no option on, or an unknown type, keeps the previous entry.
QString Encode(const QString& qtype, const Screen& screen, const QString& previous);

// The controls to turn on for a kept answer; everything else stays off.
Screen Decode(const QString& qtype, const QString& given);

}  // namespace answer
