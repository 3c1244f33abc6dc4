// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/EditSession.h"

#include <algorithm>

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"

namespace edit {

EditSession::EditSession(exam::Exam& exam) : exam_(exam) {
    if (exam_.questions.empty()) {
        exam_.questions.emplace_back();
        exam_.touch();
    }
    // Room for Add to grow into without moving the whole exam each time.
    const auto room = std::min<std::size_t>(exam_.questions.size() * 2, exam::store::kMaxQuestions);
    if (exam_.questions.capacity() < room) exam_.questions.reserve(room);
    TakeShownQuestion();
}

const exam::ExamRecord& EditSession::currentRecord() const {
    return exam_.questions[static_cast<std::size_t>(current_)];
}

exam::ExamRecord& EditSession::EditedRecord() {
    exam_.touch();
    return exam_.questions[static_cast<std::size_t>(current_)];
}

QuestionFields EditSession::shownFields() const { return FieldsOfRecord(currentRecord()); }

std::optional<Refusal> EditSession::Check(const QuestionFields& fields) const {
    return CheckQuestion(WithSessionType(fields));
}

EditSession::Step EditSession::Back() {
    const Step step = current_ > 0 ? Step::Moved : Step::AtEnd;
    if (step == Step::Moved) --current_;
    TakeShownQuestion();
    questionDirty_ = false;
    return step;
}

EditSession::Step EditSession::Forward() {
    const Step step = current_ < exam_.last() ? Step::Moved : Step::AtEnd;
    if (step == Step::Moved) ++current_;
    TakeShownQuestion();
    questionDirty_ = false;
    return step;
}

GoNumber EditSession::Go(const QString& typed) {
    const GoNumber go = ParseGoNumber(typed, exam_.last());
    if (go.kind == GoNumber::Question) {
        current_ = go.index;
        TakeShownQuestion();
    }
    questionDirty_ = false;
    return go;
}

void EditSession::Store(const QuestionFields& fields) {
    const QuestionFields f = WithSessionType(fields);
    answerKey_ = BuildAnswerKey(f);
    StoreQuestion(EditedRecord(), f, answerKey_, pictureName_);
    questionDirty_ = false;
    examDirty_ = true;
}

EditSession::AddResult EditSession::Add(const QuestionFields& fields) {
    if (exam_.size() >= exam::store::kMaxQuestions) return AddResult::ExamFull;
    exam_.questions.emplace_back();
    current_ = exam_.last();
    const QuestionFields f = WithSessionType(fields);
    answerKey_ = BuildAnswerKey(f);
    StoreQuestion(EditedRecord(), f, answerKey_, pictureName_);
    // Shown from the record, so the picture name is the stored one.
    TakeShownQuestion();
    questionDirty_ = false;
    examDirty_ = true;
    return AddResult::Added;
}

exam::Status EditSession::Save() {
    const exam::Status status = exam::store::SaveQuestions(exam_);
    questionDirty_ = false;
    if (status.ok()) examDirty_ = false;
    return status;
}

void EditSession::DeclineSave() {
    questionDirty_ = false;
    examDirty_ = false;
}

void EditSession::ChooseType(exam::QuestionType type) {
    questionDirty_ = true;
    type_ = type;
}

void EditSession::SetPictureName(const QString& name) { pictureName_ = name; }

void EditSession::TakeShownQuestion() {
    const exam::ExamRecord& record = currentRecord();
    pictureName_ = exam::text::ForDisplay(record.Trimmed(exam::ExamField::PictureFile));
    // A code that is none of the four leaves the type that was on.
    if (const std::optional<exam::QuestionType> type = questionTypeOf(record)) type_ = *type;
}

QuestionFields EditSession::WithSessionType(QuestionFields fields) const {
    fields.qType = type_;
    return fields;
}

}  // namespace edit
