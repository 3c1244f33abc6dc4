// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/QuestionFields.h"

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"

namespace {

// The answer letter A to E as an index, or -1.
int LetterIndex(QChar c) { return c >= u'A' && c <= u'E' ? c.unicode() - u'A' : -1; }

QString Shown(const ExamRecord& r, ExamField f) { return text::ForDisplay(r.Trimmed(f)); }

}  // namespace

QuestionFields FieldsOfRecord(const ExamRecord& r) {
    QuestionFields f;
    f.type = questionTypeOf(r);
    f.qType = f.type;
    f.question = Shown(r, ExamField::QText);
    f.explanation = Shown(r, ExamField::Explanation);
    const QString key = r.Field(ExamField::AnswerKey);
    const QChar first = key.isEmpty() ? QChar() : key.at(0);
    if (!f.type) return f;
    if (hasChoices(*f.type)) {
        for (std::size_t i = 0; i < kChoiceFields.size(); ++i) {
            f.choices[i] = Shown(r, kChoiceFields[i]);
        }
    }
    switch (*f.type) {
        case QuestionType::MultipleChoice:
            if (const int letter = LetterIndex(first); letter >= 0) f.answerOpt[letter] = true;
            break;
        case QuestionType::MultipleAnswer:
            for (QChar c : key) {
                const int letter = LetterIndex(c);
                if (letter >= 0) f.answerChk[letter] = true;
            }
            break;
        case QuestionType::FillIn:
            f.fillAnswer = Shown(r, ExamField::FillAnswer);
            break;
        case QuestionType::TrueFalse:
            f.tfOpt[first == u'T' ? 1 : 0] = true;
            break;
    }
    return f;
}

void StoreQuestion(ExamRecord& r, const QuestionFields& f, const QString& answerKey,
                   const QString& pictureFile) {
    r.SetField(ExamField::QText, f.question);
    r.SetField(ExamField::QType, f.qType ? codeOf(*f.qType) : QString());
    r.SetField(ExamField::AnswerKey, answerKey);
    for (std::size_t i = 0; i < kChoiceFields.size(); ++i)
        r.SetField(kChoiceFields[i], f.choices[i]);
    r.SetField(ExamField::Explanation, f.explanation);
    r.SetField(ExamField::FillAnswer, answerKey);
    r.SetField(ExamField::PictureFile, pictureFile);
}
