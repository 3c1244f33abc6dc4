// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/ExamRun.h"

#include <algorithm>
#include <utility>

#include "core/exam/Exam.h"
#include "core/run/RunSetup.h"
#include "core/run/Scoring.h"

namespace run {

// The plan caps the positions at the exam's last question index. The clock reading is mixed in
// after planning and just before the draw, so the draw depends on both the generator's running
// state and the clock.
ExamRun ExamRun::fromOptions(const exam::Exam& exam, const QString& questionsText,
                             const QString& minutesText, run::DrawGenerator& generator,
                             quint64 clockSeed) {
    const qint32 lastQ = exam.last();
    const run::RunPlan plan = run::planRun(questionsText, minutesText, lastQ);
    generator.mix(clockSeed);
    return ExamRun(exam, plan.fNumQuestion, plan.fTimeLimit, plan.gSecondsLeft,
                   run::drawQuestions(plan.fRecNum, lastQ, generator));
}

// The planRun here is the same one fromOptions uses, but `draw` is handed a count rather than a
// last position. For example, an fRecNum of 9 asks it for 10 question indices.
ExamRun ExamRun::fromDraw(const exam::Exam& exam, const QString& questionsText,
                          const QString& minutesText, run::DrawGenerator& generator,
                          quint64 clockSeed, const Draw& draw) {
    const run::RunPlan plan = run::planRun(questionsText, minutesText, exam.last());
    generator.mix(clockSeed);
    return ExamRun(exam, plan.fNumQuestion, plan.fTimeLimit, plan.gSecondsLeft,
                   draw(plan.fRecNum + 1, generator));
}

ExamRun ExamRun::fromRetake(const exam::Exam& exam, run::Retake retake,
                            run::DrawGenerator& generator, quint64 clockSeed) {
    // The exam may have lost questions since the run that is retaken.
    const qint32 lastQ = exam.last();
    // Indices the exam no longer holds are dropped before the pool is counted, so the plan and the
    // draw both see only questions that can still be asked.
    std::erase_if(retake.pool, [lastQ](qint32 q) { return q < 0 || q > lastQ; });
    // A retake asks for every question of its pool; its time limit comes with it.
    const auto poolSize = static_cast<qint32>(retake.pool.size());
    // The plan is made from the pool size as typed text, with poolSize − 1 as the last question
    // index. A pool of 4 therefore plans "4" questions over indices 0..3.
    const run::RunPlan plan =
        run::planRun(QString::number(poolSize), QString::number(retake.minutes), poolSize - 1);
    generator.mix(clockSeed);
    return ExamRun(exam, plan.fNumQuestion, plan.fTimeLimit, plan.gSecondsLeft,
                   run::drawFromPool(plan.fRecNum, std::move(retake.pool), generator));
}

// Members are initialised in the order they are declared, and order_ comes before answers_ and
// flags_, so count() and order_.size() already see the drawn order here; each position starts with
// an empty answer and no flag.
ExamRun::ExamRun(const exam::Exam& exam, const QString& numQuestionText,
                 const QString& timeLimitText, qint32 seconds, std::vector<qint32> order)
    : exam_(&exam),
      numQuestionText_(numQuestionText),
      timeLimitText_(timeLimitText),
      order_(std::move(order)),
      answers_(count(), QString()),
      flags_(order_.size(), false),
      seconds_(seconds) {}

ExamRun::Saved ExamRun::saved() const {
    return {numQuestionText_, timeLimitText_, order_,   answers_,
            flags_,           position_,      seconds_, paused_};
}

ExamRun ExamRun::resume(const exam::Exam& exam, Saved saved) {
    // A question the exam does not hold leaves nothing to ask.
    if (std::ranges::any_of(saved.order, [&exam](qint32 q) { return q < 0 || q > exam.last(); })) {
        // Clearing the order leaves a run with no positions, so none of the saved answers or flags
        // below are copied in.
        saved.order.clear();
    }
    ExamRun run(exam, saved.numQuestionText, saved.timeLimitText, saved.secondsLeft,
                std::move(saved.order));
    // Copying stops at the shorter of the two lists. Saved answers beyond the run's positions are
    // dropped, and positions without a saved answer keep the empty one from the constructor.
    for (qint32 p = 0; p < run.count() && p < saved.answers.size(); ++p) {
        run.answers_[p] = saved.answers[p];
    }
    for (std::size_t p = 0; p < run.flags_.size() && p < saved.flags.size(); ++p) {
        run.flags_[p] = saved.flags[p];
    }
    // For a run with no positions, lastPosition() is −1. The max keeps the upper bound at 0, so
    // the clamp range stays valid and the position becomes 0.
    run.position_ = std::clamp(saved.position, 0, std::max(0, run.lastPosition()));
    run.paused_ = saved.paused;
    return run;
}

// Unlike jump, next and previous do not look at ended_; they only stop at the ends of the run.
bool ExamRun::next() {
    if (position_ >= lastPosition()) return false;
    ++position_;
    return true;
}

bool ExamRun::previous() {
    if (position_ <= 0) return false;
    --position_;
    return true;
}

bool ExamRun::jump(qint32 position) {
    if (ended_ || position < 0 || position > lastPosition()) return false;
    position_ = position;
    return true;
}

// The position must lie in 0..lastPosition(); it indexes the draw order directly.
qint32 ExamRun::questionIndex(qint32 position) const {
    return order_[static_cast<std::size_t>(position)];
}

const exam::ExamRecord& ExamRun::questionAt(qint32 position) const {
    return exam_->questions[static_cast<std::size_t>(questionIndex(position))];
}

void ExamRun::answer(const exam::answer::Screen& screen) {
    if (count() == 0) return;
    // The current entry is passed to encode so that it can be kept when nothing new is chosen.
    QString& entry = answers_[position_];
    // An MC question with nothing chosen keeps what it had.
    entry = exam::answer::encode(questionTypeOf(currentQuestion()), screen, entry);
}

exam::answer::Screen ExamRun::savedScreen() const {
    if (count() == 0) return {};
    return exam::answer::decode(questionTypeOf(currentQuestion()), answers_[position_]);
}

// QStringList::value gives an empty string for a position out of range.
QString ExamRun::givenAnswer(qint32 position) const { return answers_.value(position); }

void ExamRun::flag(bool on) {
    const auto p = static_cast<std::size_t>(position_);
    if (p < flags_.size()) flags_[p] = on;
}

bool ExamRun::isFlagged(qint32 position) const {
    return position >= 0 && position < count() && flags_[static_cast<std::size_t>(position)];
}

QString ExamRun::clockLabel() const {
    // Whole minutes rounded down, so the seconds part is always 0..59 and the
    // label reads as the count does, down to the "-1:59" of a run that
    // started with no time at all.
    const qint32 minutes = seconds_ >= 0 ? seconds_ / 60 : -((59 - seconds_) / 60);
    const qint32 seconds = seconds_ - minutes * 60;
    return run::clockLabel(static_cast<qint16>(minutes), static_cast<qint16>(seconds));
}

ExamRun::Tick ExamRun::tick(bool clockOff) {
    // Pause is checked before the clock setting, so a paused run reports Ignored even when the
    // clock is off.
    if (ended_ || paused_) return Tick::Ignored;
    if (clockOff) return Tick::ClockOff;
    --seconds_;
    // A run planned with 0 seconds reaches −1 on its first tick and ends there. Once ended_ is
    // set, every later tick returns Ignored.
    if (seconds_ > 0) return Tick::Running;
    ended_ = true;
    return Tick::TimeUp;
}

bool ExamRun::togglePause() {
    paused_ = !paused_;
    return paused_;
}

bool ExamRun::finish() {
    if (ended_) return false;
    ended_ = true;
    return true;
}

ExamRun::Score ExamRun::score() const {
    Score s;
    scoring::Marks marks =
        scoring::markPositions(exam_->questions, order_, answers_, lastPosition());
    s.right = std::move(marks.right);
    s.rightCount = marks.count;
    s.total = count();
    // The At least results are worked out before passed, because isPassing reads them.
    // wrongQuestions is likewise taken from the marks before it becomes the retake's pool.
    s.atLeast = scoring::atLeastScores(atLeast_, order_, s.right);
    s.passed = scoring::isPassing(s.rightCount, s.total, exam_->header().pass, s.atLeast);
    s.wrongQuestions = run::wrongQuestions(order_, s.right);
    // The retake keeps the run's minutes per question.
    s.retake = {
        s.wrongQuestions,
        run::retakeMinutes(timeLimitText_, static_cast<qint32>(s.wrongQuestions.size()), s.total)};
    return s;
}

}  // namespace run
