// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "core/edit/QuestionFields.h"

namespace edit {

// Why the editor refuses to store or leave a question: the message box's
// text and title.
struct Refusal {
    QString text;
    QString title;
};

// The checks a question must pass before it is stored or left, in their
// order; the first that fails is the refusal. Each type-specific check looks
// only at the controls of the type option that is on.
std::optional<Refusal> checkQuestion(const QuestionFields& fields);

// The answer key for the type in fields.qType: the letter of the answer
// option, the ticked letters in the order A to E, the fill-in text unchanged,
// or "F"/"T"; empty without a type.
QString buildAnswerKey(const QuestionFields& fields);

}  // namespace edit
