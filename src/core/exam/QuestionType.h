// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace exam {

// The four kinds of question, in the order of the editor's type options.
enum class QuestionType { MultipleChoice, MultipleAnswer, FillIn, TrueFalse };

inline constexpr std::array<QuestionType, 4> kQuestionTypes = {
    QuestionType::MultipleChoice, QuestionType::MultipleAnswer, QuestionType::FillIn,
    QuestionType::TrueFalse};

// The type a question's code names: "MC", "MA", "FL" or "TF", compared exactly,
// case and blanks included. Nothing for any other code.
std::optional<QuestionType> questionTypeFromCode(QStringView code);

// The two letters that stand for the type in a question record.
QString codeOf(QuestionType type);

// The two multiple-choice types show choices A to E.
bool hasChoices(QuestionType type);

}  // namespace exam
