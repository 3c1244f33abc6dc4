// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/exam/QuestionType.h"

namespace exam {

// How the answer controls of a question map to the text kept in the run's
// answer list, which scoring compares with the answer key.
namespace answer {

// "A" to "E" for choices 0 to 4.
QString letter(int index);

// What the answer controls hold.
struct Screen {
    std::array<bool, 5> options{};  // the answer options of choices A to E on
    std::array<bool, 5> checks{};   // the answer boxes of choices A to E ticked
    QString fill;                   // the fill-in box's text
    bool tfFalse = false;           // "False" on
    bool tfTrue = false;            // "True" on

    friend bool operator==(const Screen&, const Screen&) = default;
};

// The answer to keep for a question of the given type. A multiple-choice
// question with no option on, or a question of no known type, keeps the
// previous entry.
QString encode(std::optional<QuestionType> type, const Screen& screen, const QString& previous);

// The controls to turn on for a kept answer; everything else stays off.
Screen decode(std::optional<QuestionType> type, const QString& given);

}  // namespace answer

}  // namespace exam
