// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionNavigation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <utility>

#include "core/exam/AnswerCoding.h"
#include "core/exam/ExamRecord.h"
#include "core/run/ExamRun.h"
#include "widgets/QuestionPanel.h"

// Both cursors implement this interface; QuestionNavigation holds one and reads every position
// through it.
class QuestionNavigation::Cursor {
  public:
    virtual ~Cursor() = default;
    virtual qint32 position() const = 0;
    // Each move is true when the position changed.
    virtual bool tryNext() = 0;
    virtual bool tryPrevious() = 0;
    virtual bool tryJump(qint32 position) = 0;
};

namespace {

// The run's own position, which its answers and flags follow.
class RunCursor final : public QuestionNavigation::Cursor {
  public:
    // Every move is handed to the run, so the run decides whether it succeeds.
    explicit RunCursor(run::ExamRun& run) : run_(run) {}
    qint32 position() const override { return run_.position(); }
    bool tryNext() override { return run_.next(); }
    bool tryPrevious() override { return run_.previous(); }
    bool tryJump(qint32 position) override { return run_.jump(position); }

  private:
    run::ExamRun& run_;
};

// A position over 0..last that leaves the run alone.
class OwnCursor final : public QuestionNavigation::Cursor {
  public:
    // start is taken as given; only the moves are kept inside 0 to last.
    OwnCursor(qint32 start, qint32 last) : position_(start), last_(last) {}
    qint32 position() const override { return position_; }
    // Next at last and Previous at 0 return false without moving, like a refused jump.
    bool tryNext() override { return position_ < last_ && tryJump(position_ + 1); }
    bool tryPrevious() override { return position_ > 0 && tryJump(position_ - 1); }
    bool tryJump(qint32 position) override {
        if (position < 0 || position > last_) return false;
        position_ = position;
        return true;
    }

  private:
    qint32 position_;
    qint32 last_;
};

}  // namespace

// The run is kept const for reading; only the cursor holds it non-const in order to move it.
QuestionNavigation::QuestionNavigation(run::ExamRun& run, QuestionPanel& panel, QPushButton& next,
                                       QPushButton& back, Steps steps)
    : run_(run),
      at_(std::make_unique<RunCursor>(run)),
      panel_(panel),
      next_(next),
      back_(back),
      steps_(std::move(steps)) {}

// The cursor's last position is read from the run once, here.
QuestionNavigation::QuestionNavigation(const run::ExamRun& run, qint32 start, QuestionPanel& panel,
                                       QPushButton& next, QPushButton& back, Steps steps)
    : run_(run),
      at_(std::make_unique<OwnCursor>(start, run.lastPosition())),
      panel_(panel),
      next_(next),
      back_(back),
      steps_(std::move(steps)) {}

QuestionNavigation::~QuestionNavigation() = default;

void QuestionNavigation::next() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    // A click that does not move (a one-position run) leaves Next as it was.
    if (at_->tryNext() && position() == lastPosition()) next_.setEnabled(false);
    back_.setEnabled(true);
    steps_.showQuestion(position());
    showPosition();
    restoreAnswer();
}

void QuestionNavigation::previous() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    // Back is disabled only when the move reached 0, while Next is enabled whether or not anything
    // moved.
    if (at_->tryPrevious() && position() == 0) back_.setEnabled(false);
    next_.setEnabled(true);
    showPosition();
    steps_.showQuestion(position());
    restoreAnswer();
}

void QuestionNavigation::goTo(qint32 target) {
    // An out-of-range target returns before anything is stored, so the screen is left as it was.
    if (target < 0 || target > lastPosition()) return;
    if (steps_.storeAnswer) steps_.storeAnswer();
    at_->tryJump(target);
    // Both buttons are set from the new position, whereas next and previous each change only one
    // of them.
    next_.setEnabled(position() < lastPosition());
    back_.setEnabled(position() > 0);
    steps_.showQuestion(position());
    showPosition();
    restoreAnswer();
}

void QuestionNavigation::showPosition() {
    panel_.setTitle(QCoreApplication::translate("QuestionNavigation", "Question %1 of %2")
                        .arg(position() + 1)
                        .arg(lastPosition() + 1));
}

void QuestionNavigation::restoreAnswer() {
    const qint32 p = position();
    // The stored code is decoded by the question's type into the state of each control. putScreen
    // only switches controls on, so the panel has to be cleared first, as
    // QuestionPanel::showQuestion does.
    panel_.putScreen(exam::answer::decode(questionTypeOf(questionAt(p)), run_.givenAnswer(p)));
}

qint32 QuestionNavigation::position() const { return at_->position(); }

// The last position comes from the run with either kind of cursor.
qint32 QuestionNavigation::lastPosition() const { return run_.lastPosition(); }

const exam::ExamRecord& QuestionNavigation::questionAt(qint32 position) const {
    return run_.questionAt(position);
}

const exam::ExamRecord& QuestionNavigation::currentQuestion() const {
    return questionAt(position());
}
