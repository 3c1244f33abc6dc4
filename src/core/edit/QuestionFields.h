// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

#include "core/exam/ExamRecord.h"

// The question editor's fields as plain values, so that the rules acting on
// them (validation, the answer key, the store) need no widgets.
struct QuestionFields {
    // The type options in the order of answer::kTypeCodes.
    enum Type { MultiChoice = 0, MultiAnswer = 1, FillBlank = 2, TrueFalse = 3 };

    // Index of the type option that is on, -1 when none is.
    int type = -1;
    // The type code the key and the store use; once the editor has loaded it
    // always matches the type option that is on.
    QString qType;
    // Texts as they go into the record: multi-line texts with "\r\n" breaks.
    QString question;
    QString explanation;
    QString fillAnswer;
    std::array<QString, 5> choices;
    std::array<bool, 5> answerOpt{};
    std::array<bool, 5> answerChk{};
    std::array<bool, 2> tfOpt{};  // 0 is "False", 1 is "True"
};

// What the editor shows of a stored question: texts with trailing blanks
// removed, choices only for the two multiple-choice types, the answer
// controls read back from the key. A never-written field shows as empty.
QuestionFields FieldsOfRecord(const ExamRecord& record);

// Writes the fields into a question record. Texts go in unchanged; every field
// is filled with blanks or cut to its width. The one key fills both answer
// fields.
void StoreQuestion(ExamRecord& record, const QuestionFields& fields, const QString& answerKey,
                   const QString& pictureFile);
