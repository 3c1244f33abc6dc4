// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionNavigation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <utility>

#include "core/AnswerCoding.h"
#include "core/ExamRecord.h"
#include "core/ExamRun.h"
#include "widgets/QuestionPanel.h"

class QuestionNavigation::Cursor {
  public:
    virtual ~Cursor() = default;
    virtual qint32 position() const = 0;
    virtual bool next() = 0;
    virtual bool previous() = 0;
    virtual bool jump(qint32 position) = 0;
};

namespace {

// The run's own position, which its answers and flags follow.
class RunCursor final : public QuestionNavigation::Cursor {
  public:
    explicit RunCursor(ExamRun& run) : run_(run) {}
    qint32 position() const override { return run_.position(); }
    bool next() override { return run_.next(); }
    bool previous() override { return run_.previous(); }
    bool jump(qint32 position) override { return run_.jump(position); }

  private:
    ExamRun& run_;
};

// A position over 0..last that leaves the run alone.
class OwnCursor final : public QuestionNavigation::Cursor {
  public:
    OwnCursor(qint32 start, qint32 last) : position_(start), last_(last) {}
    qint32 position() const override { return position_; }
    bool next() override { return position_ < last_ && jump(position_ + 1); }
    bool previous() override { return position_ > 0 && jump(position_ - 1); }
    bool jump(qint32 position) override {
        if (position < 0 || position > last_) return false;
        position_ = position;
        return true;
    }

  private:
    qint32 position_;
    qint32 last_;
};

}  // namespace

QuestionNavigation::QuestionNavigation(ExamRun& run, QuestionPanel& panel, QPushButton& next,
                                       QPushButton& back, Steps steps)
    : run_(run),
      at_(std::make_unique<RunCursor>(run)),
      panel_(panel),
      next_(next),
      back_(back),
      steps_(std::move(steps)) {}

QuestionNavigation::QuestionNavigation(const ExamRun& run, qint32 start, QuestionPanel& panel,
                                       QPushButton& next, QPushButton& back, Steps steps)
    : run_(run),
      at_(std::make_unique<OwnCursor>(start, run.lastPosition())),
      panel_(panel),
      next_(next),
      back_(back),
      steps_(std::move(steps)) {}

QuestionNavigation::~QuestionNavigation() = default;

void QuestionNavigation::Next() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    // A click that does not move (a one-position run) leaves Next as it was.
    if (at_->next() && Position() == LastPosition()) next_.setEnabled(false);
    back_.setEnabled(true);
    steps_.showQuestion(Position());
    ShowPosition();
    RestoreAnswer();
}

void QuestionNavigation::Previous() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    if (at_->previous() && Position() == 0) back_.setEnabled(false);
    next_.setEnabled(true);
    ShowPosition();
    steps_.showQuestion(Position());
    RestoreAnswer();
}

void QuestionNavigation::GoTo(qint32 position) {
    if (position < 0 || position > LastPosition()) return;
    if (steps_.storeAnswer) steps_.storeAnswer();
    at_->jump(position);
    next_.setEnabled(Position() < LastPosition());
    back_.setEnabled(Position() > 0);
    steps_.showQuestion(Position());
    ShowPosition();
    RestoreAnswer();
}

void QuestionNavigation::ShowPosition() {
    panel_.setTitle(QCoreApplication::translate("QuestionNavigation", "Question %1 of %2")
                        .arg(Position() + 1)
                        .arg(LastPosition() + 1));
}

void QuestionNavigation::RestoreAnswer() {
    const qint32 p = Position();
    panel_.PutScreen(answer::Decode(QuestionAt(p).Field(ExamField::QType), run_.givenAnswer(p)));
}

qint32 QuestionNavigation::Position() const { return at_->position(); }

qint32 QuestionNavigation::LastPosition() const { return run_.lastPosition(); }

const ExamRecord& QuestionNavigation::QuestionAt(qint32 position) const {
    return run_.questionAt(position);
}

const ExamRecord& QuestionNavigation::CurrentQuestion() const { return QuestionAt(Position()); }
