// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/edit/GoNumber.h"
#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/QuestionType.h"
#include "core/exam/TopicPath.h"

namespace edit {

// One opening of the question editor over an exam: which question is shown,
// the type, answer key and picture name the next store writes, and what
// has changed since the question was shown or the exam saved.
//
// The session edits the exam it is given in place. Stores that are never
// saved stay in that exam, so the next opening of the editor and the next
// run see them, and the questions only ever grow by Add at the end.
//
// The window keeps the controls and every question to the user. It gathers
// the controls into QuestionFields, and before a move or a store it checks
// them (Check) and, before a move, asks when mustAskBeforeLeaving(); the
// operations here take both as passed. After a move the window shows
// shownFields() and pictureName() without marking the question changed: the
// move has already left it unchanged.
//
// Each question's topic goes with it: the session keeps the topics indexed
// as the questions, in the list it is given (the workspace's), so that Add
// and whatever else changes the questions' order keeps every topic with its
// question, and Save writes them beside the exam.
class EditSession {
  public:
    // Whether Back or Forward moved, or stayed at the first or last question.
    enum class Step { Moved, AtEnd };
    // Add refuses once the exam holds store::kMaxQuestions questions: a file
    // with more could not be loaded again.
    enum class AddResult { Added, ExamFull };

    // Opens on the first question, with the multiple-choice type on until a
    // question of a known type is shown. An exam without questions gets one
    // empty question to edit.
    explicit EditSession(exam::Exam& exam);
    // The same, the questions' topics held in `topics`, indexed as the
    // questions; it grows or shrinks to their number.
    EditSession(exam::Exam& exam, std::vector<exam::TopicPath>& topics);

    const exam::Exam& exam() const { return exam_; }
    // The index of the question shown.
    qint32 current() const { return current_; }
    const exam::ExamRecord& currentRecord() const;
    // The current question's fields as the window shows them.
    QuestionFields shownFields() const;

    // The current question's topic; an empty path for none.
    const exam::TopicPath& topic() const;
    // Every question's topic, indexed as the questions.
    const std::vector<exam::TopicPath>& topics() const { return *topics_; }
    // Sets the current question's topic; a change waits to be saved.
    void setTopic(const exam::TopicPath& topic);
    // The distinct topics the exam's questions have, in order, for the
    // editor to offer.
    std::vector<exam::TopicPath> topicList() const;

    // The type of the option that is on; a store writes its code.
    exam::QuestionType type() const { return type_; }
    // The key built by the last Edit or Add.
    const QString& answerKey() const { return answerKey_; }
    // The picture name the next store writes.
    const QString& pictureName() const { return pictureName_; }

    // The fields differ from what was last shown or stored.
    bool isQuestionDirty() const { return questionDirty_; }
    // Stores have been made that are not saved to the file.
    bool isExamDirty() const { return examDirty_; }
    // Leaving the question (a move or Exit) asks first whether to stay and
    // store the changed fields.
    bool mustAskBeforeLeaving() const { return questionDirty_; }
    // Exit offers to save first.
    bool mustSaveBeforeExit() const { return examDirty_; }

    // Why the fields cannot be stored or left; nothing when they can.
    std::optional<Refusal> check(const QuestionFields& fields) const;

    // Move one question. At either end the question stays, but is shown
    // again all the same: the fields go back to the stored ones.
    Step back();
    Step forward();
    // GO: moves to the typed question number when there is one. Whatever was
    // typed, the question counts as unchanged afterwards.
    GoNumber go(const QString& typed);

    // Edit: builds the answer key and stores the fields into the current
    // question. The fields' qType is not used: the session's type is.
    void store(const QuestionFields& fields);
    // Add: appends a question holding the fields and makes it the current one.
    AddResult add(const QuestionFields& fields);

    // Save: the workspace has written the questions to the exam's file, or
    // failed to (`written` false). A failed write leaves the stores waiting to
    // be saved; either way the question counts as unchanged.
    void markSaved(bool written);
    // The user chose not to save: the stores stay in the exam in memory but
    // no longer count as unsaved.
    void declineSave();

    // The user turned on the option of a type.
    void chooseType(exam::QuestionType type);
    // The picture window hands on a name; its typing marks the question
    // changed through MarkQuestionDirty, not this.
    void setPictureName(const QString& name);
    // A field, answer control or picture name was changed by the user.
    void markQuestionDirty() { questionDirty_ = true; }

  private:
    // Opening on the first question, as the constructors do.
    void open();
    // What showing the current question sets: its picture name and, for a
    // known type, its type.
    void takeShownQuestion();
    QuestionFields withSessionType(QuestionFields fields) const;
    exam::ExamRecord& editedRecord();

    exam::Exam& exam_;
    // The topics given, or the session's own when none were: shared, so that
    // a copy of the session edits the same list.
    std::shared_ptr<std::vector<exam::TopicPath>> ownTopics_;
    std::vector<exam::TopicPath>* topics_ = nullptr;
    qint32 current_ = 0;
    exam::QuestionType type_ = exam::QuestionType::MultipleChoice;
    QString answerKey_;
    QString pictureName_;
    bool questionDirty_ = false;
    bool examDirty_ = false;
};

}  // namespace edit
