// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/exam/AnswerCoding.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/QuestionType.h"

namespace edit {

// The question editor's fields as plain values, so that the rules acting on
// them (validation, the answer key, the store) need no widgets.
struct QuestionFields {
    // The type option that is on; nothing when none is.
    std::optional<exam::QuestionType> type;
    // The type the key and the store use; once the editor has loaded it always
    // matches the type option that is on. With none, the store writes a blank
    // type code.
    std::optional<exam::QuestionType> qType;
    // Texts as they go into the record: multi-line texts with "\r\n" breaks.
    QString question;
    QString explanation;
    std::array<QString, 5> choices;
    // The answer controls: the right option, the ticked boxes, the fill-in
    // answer and "True" or "False", as the type uses them.
    exam::answer::Screen answers;
};

// What the editor shows of a stored question: texts with trailing blanks
// removed, choices only for the two multiple-choice types, the answer
// controls read back from the key. A never-written field shows as empty, and
// a type code that is none of the four as no type.
QuestionFields fieldsOfRecord(const exam::ExamRecord& record);

// Writes the fields into a question record. Texts go in unchanged; every field
// is filled with blanks or cut to its width. The one key fills both answer
// fields.
void storeQuestion(exam::ExamRecord& record, const QuestionFields& fields, const QString& answerKey,
                   const QString& pictureFile);

}  // namespace edit
