// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/QuestionFields.h"

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"

namespace edit {

namespace {

// The answer letter A to E as an index, or -1.
int LetterIndex(QChar c) { return c >= u'A' && c <= u'E' ? c.unicode() - u'A' : -1; }

QString Shown(const exam::ExamRecord& r, exam::ExamField f) {
    return exam::text::ForDisplay(r.Trimmed(f));
}

}  // namespace

QuestionFields FieldsOfRecord(const exam::ExamRecord& r) {
    QuestionFields f;
    f.type = questionTypeOf(r);
    f.qType = f.type;
    f.question = Shown(r, exam::ExamField::QText);
    f.explanation = Shown(r, exam::ExamField::Explanation);
    const QString key = r.Field(exam::ExamField::AnswerKey);
    const QChar first = key.isEmpty() ? QChar() : key.at(0);
    if (!f.type) return f;
    if (hasChoices(*f.type)) {
        for (std::size_t i = 0; i < exam::kChoiceFields.size(); ++i) {
            f.choices[i] = Shown(r, exam::kChoiceFields[i]);
        }
    }
    switch (*f.type) {
        case exam::QuestionType::MultipleChoice:
            if (const int letter = LetterIndex(first); letter >= 0) f.answerOpt[letter] = true;
            break;
        case exam::QuestionType::MultipleAnswer:
            for (QChar c : key) {
                const int letter = LetterIndex(c);
                if (letter >= 0) f.answerChk[letter] = true;
            }
            break;
        case exam::QuestionType::FillIn:
            f.fillAnswer = Shown(r, exam::ExamField::FillAnswer);
            break;
        case exam::QuestionType::TrueFalse:
            f.tfOpt[first == u'T' ? 1 : 0] = true;
            break;
    }
    return f;
}

void StoreQuestion(exam::ExamRecord& r, const QuestionFields& f, const QString& answerKey,
                   const QString& pictureFile) {
    r.SetField(exam::ExamField::QText, f.question);
    r.SetField(exam::ExamField::QType, f.qType ? codeOf(*f.qType) : QString());
    r.SetField(exam::ExamField::AnswerKey, answerKey);
    for (std::size_t i = 0; i < exam::kChoiceFields.size(); ++i)
        r.SetField(exam::kChoiceFields[i], f.choices[i]);
    r.SetField(exam::ExamField::Explanation, f.explanation);
    r.SetField(exam::ExamField::FillAnswer, answerKey);
    r.SetField(exam::ExamField::PictureFile, pictureFile);
}

}  // namespace edit
