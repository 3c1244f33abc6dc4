// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/QuestionFields.h"

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"

namespace edit {

namespace {

// The answer letter A to E as an index, or -1.
int letterIndex(QChar c) { return c >= u'A' && c <= u'E' ? c.unicode() - u'A' : -1; }

// Trailing blanks are dropped from the raw bytes before forDisplay turns the record text into what
// a box shows.
QString shown(const exam::ExamRecord& r, exam::ExamField f) {
    return exam::text::forDisplay(r.trimmed(f));
}

}  // namespace

// type and qType both start as the record's type. A record with no known type still gets its
// question and explanation, but no choices or answers.
QuestionFields fieldsOfRecord(const exam::ExamRecord& r) {
    QuestionFields f;
    f.type = questionTypeOf(r);
    f.qType = f.type;
    f.question = shown(r, exam::ExamField::QText);
    f.explanation = shown(r, exam::ExamField::Explanation);
    const QString key = r.field(exam::ExamField::AnswerKey);
    // An empty key gives a null first character: letterIndex rejects it, and for true/false it
    // selects False.
    const QChar first = key.isEmpty() ? QChar() : key.at(0);
    if (!f.type) return f;
    // Other types keep five empty choices.
    if (hasChoices(*f.type)) {
        for (std::size_t i = 0; i < exam::kChoiceFields.size(); ++i) {
            f.choices[i] = shown(r, exam::kChoiceFields[i]);
        }
    }
    switch (*f.type) {
        case exam::QuestionType::MultipleChoice:
            // Only the key's first character counts: the key "BC" turns on option B, and a first
            // character outside A to E leaves every option off.
            if (const int letter = letterIndex(first); letter >= 0)
                f.answers.options[letter] = true;
            break;
        case exam::QuestionType::MultipleAnswer:
            // Every letter A to E anywhere in the key is ticked; other characters, such as
            // trailing blanks, are skipped.
            for (QChar c : key) {
                const int letter = letterIndex(c);
                if (letter >= 0) f.answers.checks[letter] = true;
            }
            break;
        case exam::QuestionType::FillIn:
            f.answers.fill = shown(r, exam::ExamField::FillAnswer);
            break;
        case exam::QuestionType::TrueFalse:
            (first == u'T' ? f.answers.tfTrue : f.answers.tfFalse) = true;
            break;
    }
    return f;
}

void storeQuestion(exam::ExamRecord& r, const QuestionFields& f, const QString& answerKey,
                   const QString& pictureFile) {
    r.setField(exam::ExamField::QText, f.question);
    // Without qType the type field gets an empty string, which setField pads to two blanks.
    r.setField(exam::ExamField::QType, f.qType ? codeOf(*f.qType) : QString());
    r.setField(exam::ExamField::AnswerKey, answerKey);
    for (std::size_t i = 0; i < exam::kChoiceFields.size(); ++i)
        r.setField(exam::kChoiceFields[i], f.choices[i]);
    r.setField(exam::ExamField::Explanation, f.explanation);
    // The same answerKey fills FillAnswer too, so for the choice types that field holds the
    // letters.
    r.setField(exam::ExamField::FillAnswer, answerKey);
    r.setField(exam::ExamField::PictureFile, pictureFile);
}

}  // namespace edit
