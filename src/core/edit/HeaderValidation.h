// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace edit {

// The texts of the exam properties window's boxes, as typed.
struct HeaderTexts {
    QString name;
    QString author;
    QString version;
    QString description;
    QString pass;
    QString numQuestions;
    QString timeLimit;
};

// Why a header cannot be saved: the message and title the user sees.
struct HeaderRefusal {
    QString message;
    QString title;
};

// The properties' rules, tested in a fixed order; the first that fails is
// returned. The version is free text and the number of questions has no upper
// limit: a run never draws more questions than the exam holds.
std::optional<HeaderRefusal> checkHeader(const HeaderTexts& texts);

}  // namespace edit
