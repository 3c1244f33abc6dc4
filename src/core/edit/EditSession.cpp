// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/EditSession.h"

#include <algorithm>
#include <set>

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"

namespace edit {

// The session's own topic list lives as long as ownTopics_ holds it; topics_ points to it so that
// both constructors use topics_ the same way.
EditSession::EditSession(exam::Exam& exam)
    : exam_(exam), ownTopics_(std::make_shared<std::vector<exam::TopicPath>>()) {
    topics_ = ownTopics_.get();
    open();
}

// The list given is not owned: it must outlive the session.
EditSession::EditSession(exam::Exam& exam, std::vector<exam::TopicPath>& topics)
    : exam_(exam), topics_(&topics) {
    open();
}

// An exam without questions gets one empty question, passed through touch() as edits through
// editedRecord are.
void EditSession::open() {
    if (exam_.questions.empty()) {
        exam_.questions.emplace_back();
        exam_.touch();
    }
    // Room for Add to grow into without moving the whole exam each time.
    const auto room = std::min<std::size_t>(exam_.questions.size() * 2, exam::store::kMaxQuestions);
    if (exam_.questions.capacity() < room) exam_.questions.reserve(room);
    // Topics are cut or padded with empty paths to the question count, so every index into topics_
    // matches a question.
    topics_->resize(exam_.questions.size());
    // current_ is still 0 here, so the first question's picture name and type are taken.
    takeShownQuestion();
}

const exam::ExamRecord& EditSession::currentRecord() const {
    return exam_.questions[static_cast<std::size_t>(current_)];
}

// Every write through the returned record is preceded by touch().
exam::ExamRecord& EditSession::editedRecord() {
    exam_.touch();
    return exam_.questions[static_cast<std::size_t>(current_)];
}

QuestionFields EditSession::shownFields() const { return fieldsOfRecord(currentRecord()); }

std::optional<Refusal> EditSession::check(const QuestionFields& fields) const {
    return checkQuestion(withSessionType(fields));
}

// At the first question nothing moves, but the picture name and type are taken again and the
// question counts as unchanged, as after a real move.
EditSession::Step EditSession::back() {
    const Step step = current_ > 0 ? Step::Moved : Step::AtEnd;
    if (step == Step::Moved) --current_;
    takeShownQuestion();
    questionDirty_ = false;
    return step;
}

EditSession::Step EditSession::forward() {
    const Step step = current_ < exam_.last() ? Step::Moved : Step::AtEnd;
    if (step == Step::Moved) ++current_;
    takeShownQuestion();
    questionDirty_ = false;
    return step;
}

// Only a parsed question number moves; any other kind leaves current_ alone, yet still clears the
// changed mark.
GoNumber EditSession::go(const QString& typed) {
    const GoNumber go = parseGoNumber(typed, exam_.last());
    if (go.kind == GoNumber::Question) {
        current_ = go.index;
        takeShownQuestion();
    }
    questionDirty_ = false;
    return go;
}

// The type written is the session's, not the one in `fields`; the key built is kept for
// answerKey().
void EditSession::store(const QuestionFields& fields) {
    const QuestionFields f = withSessionType(fields);
    answerKey_ = buildAnswerKey(f);
    storeQuestion(editedRecord(), f, answerKey_, pictureName_);
    questionDirty_ = false;
    examDirty_ = true;
}

// The limit is checked before anything is appended. A topic is appended with each question, so
// both lists stay the same length.
EditSession::AddResult EditSession::add(const QuestionFields& fields) {
    if (exam_.size() >= exam::store::kMaxQuestions) return AddResult::ExamFull;
    exam_.questions.emplace_back();
    topics_->emplace_back();
    current_ = exam_.last();
    const QuestionFields f = withSessionType(fields);
    answerKey_ = buildAnswerKey(f);
    storeQuestion(editedRecord(), f, answerKey_, pictureName_);
    // Shown from the record, so the picture name is the stored one.
    takeShownQuestion();
    questionDirty_ = false;
    examDirty_ = true;
    return AddResult::Added;
}

// The changed-question mark clears either way, but only a write that succeeded clears the
// unsaved-exam mark.
void EditSession::markSaved(bool written) {
    questionDirty_ = false;
    if (written) examDirty_ = false;
}

void EditSession::declineSave() {
    questionDirty_ = false;
    examDirty_ = false;
}

const exam::TopicPath& EditSession::topic() const {
    return (*topics_)[static_cast<std::size_t>(current_)];
}

// Setting the topic the question already has is no change and leaves the exam unmarked; a new
// topic never marks the question itself changed.
void EditSession::setTopic(const exam::TopicPath& topic) {
    exam::TopicPath& held = (*topics_)[static_cast<std::size_t>(current_)];
    if (held == topic) return;
    held = topic;
    examDirty_ = true;
}

// The set removes duplicates and orders them by TopicPath's ordering; empty paths, meaning no
// topic, are left out.
std::vector<exam::TopicPath> EditSession::topicList() const {
    const std::set<exam::TopicPath> distinct(topics_->begin(), topics_->end());
    std::vector<exam::TopicPath> list;
    for (const exam::TopicPath& t : distinct) {
        if (!t.isEmpty()) list.push_back(t);
    }
    return list;
}

void EditSession::chooseType(exam::QuestionType type) {
    questionDirty_ = true;
    type_ = type;
}

void EditSession::setPictureName(const QString& name) { pictureName_ = name; }

// The picture name is always replaced, even with an empty one; the type only when the record's
// code is known.
void EditSession::takeShownQuestion() {
    const exam::ExamRecord& record = currentRecord();
    pictureName_ = exam::text::forDisplay(record.trimmed(exam::ExamField::PictureFile));
    // A code that is none of the four leaves the type that was on.
    if (const std::optional<exam::QuestionType> type = questionTypeOf(record)) type_ = *type;
}

// Takes the fields by value and returns the copy with the session's type in place of the window's.
QuestionFields EditSession::withSessionType(QuestionFields fields) const {
    fields.qType = type_;
    return fields;
}

}  // namespace edit
