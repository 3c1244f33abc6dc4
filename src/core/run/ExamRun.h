// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/exam/AnswerCoding.h"
#include "core/run/Draw.h"
#include "core/run/Retake.h"
#include "core/run/Scoring.h"

namespace exam {
struct Exam;
}
namespace exam {
class ExamRecord;
}

namespace run {

// One run of an exam: the questions drawn, the answers given, the flags, where
// the user is, the clock, the pause and the end, and the score. The exam window
// shows a run and forwards clicks to it; the results, review, retake and print
// windows read it. No widgets here, so a whole run can be tested without them.
//
// Positions count from 0 in run order; position p asks question
// questionIndex(p) of the exam.
class ExamRun {
  public:
    // What a clock tick did.
    enum class Tick {
        Ignored,   // the run has ended or is paused: nothing changed
        ClockOff,  // the clock is turned off: no second counted, no label shown
        Running,   // a second went by and time is left
        TimeUp,    // the last second went by and the run has ended; comes once
    };

    // The marks of a run and what follows from them.
    struct Score {
        std::vector<bool> right;  // one per position, in run order
        qint32 rightCount = 0;
        qint32 total = 0;  // the number of positions
        // The pass mark met on the whole run and every At least of atLeast.
        bool passed = false;
        std::vector<scoring::AtLeastScore> atLeast;  // one per At least the run is judged by
        std::vector<qint32> wrongQuestions;          // the question index of every wrong position
        run::Retake retake;  // what Retake Wrong starts; empty pool when none
    };

    // A run planned from the main window's two option boxes, as typed: never
    // more positions than the exam has questions. The generator is mixed with
    // the clock reading, then draws.
    static ExamRun fromOptions(const exam::Exam& exam, const QString& questionsText,
                               const QString& minutesText, run::DrawGenerator& generator,
                               quint64 clockSeed);
    // Chooses `count` question indices, in the order asked.
    using Draw = std::function<std::vector<qint32>(qint32 count, run::DrawGenerator& generator)>;
    // A run planned as FromOptions plans it, whose questions `draw` chooses
    // (a Practice run's are those the memory shows weakest).
    static ExamRun fromDraw(const exam::Exam& exam, const QString& questionsText,
                            const QString& minutesText, run::DrawGenerator& generator,
                            quint64 clockSeed, const Draw& draw);
    // A retake: every question of the pool that the exam holds, in a new order,
    // against the retake's minutes.
    static ExamRun fromRetake(const exam::Exam& exam, run::Retake retake,
                              run::DrawGenerator& generator, quint64 clockSeed);
    // The exam must outlive the run: a temporary one would not.
    static ExamRun fromOptions(const exam::Exam&&, const QString&, const QString&,
                               run::DrawGenerator&, quint64) = delete;
    static ExamRun fromRetake(const exam::Exam&&, run::Retake, run::DrawGenerator&,
                              quint64) = delete;
    static ExamRun fromDraw(const exam::Exam&&, const QString&, const QString&, run::DrawGenerator&,
                            quint64, const Draw&) = delete;

    // What a run that has not ended is made of, kept so that it can go on
    // later: the plan's texts, the draw, the answers and flags (one per
    // position), where the user is, the clock and the pause.
    struct Saved {
        QString numQuestionText = {};
        QString timeLimitText = {};
        std::vector<qint32> order = {};
        QStringList answers = {};
        std::vector<bool> flags = {};
        qint32 position = 0;
        qint32 secondsLeft = 0;
        bool paused = false;
        friend bool operator==(const Saved&, const Saved&) = default;
    };
    Saved saved() const;
    // The run as it was saved, over `exam`, whose questions the order must
    // index (a run asking a question the exam lacks has no positions).
    // Answers and flags missing at the end count as none; a position out of
    // range becomes the nearest one.
    static ExamRun resume(const exam::Exam& exam, Saved saved);
    static ExamRun resume(const exam::Exam&&, Saved) = delete;

    const exam::Exam& exam() const { return *exam_; }

    // The plan's texts: the number of questions asked for and the time limit,
    // each its numeric value as text ("1.5"). A retake works out its minutes
    // from the time limit text.
    const QString& numQuestionText() const { return numQuestionText_; }
    const QString& timeLimitText() const { return timeLimitText_; }

    // Positions. A run has none only when nothing could be drawn (an exam
    // without questions, or a retake whose questions the exam no longer
    // holds); such a run must not be shown.
    qint32 count() const { return static_cast<qint32>(order_.size()); }
    qint32 lastPosition() const { return count() - 1; }
    qint32 position() const { return position_; }
    // Previous is for a run not at its first position, Next for one not at its last.
    bool isFirst() const { return position_ <= 0; }
    bool isLast() const { return position_ >= lastPosition(); }
    // Each returns whether the position changed; at the ends they do nothing.
    bool next();
    bool previous();
    // Nothing happens for a position out of range, or once the run has ended
    // (an overview may still deliver a jump after time's up).
    bool jump(qint32 position);

    const std::vector<qint32>& drawOrder() const { return order_; }
    qint32 questionIndex(qint32 position) const;
    const exam::ExamRecord& questionAt(qint32 position) const;
    const exam::ExamRecord& currentQuestion() const { return questionAt(position_); }

    // Keeps what the answer controls hold for the current position, coded for
    // its question's type. Allowed after the end too: the answer on screen is
    // stored as the run's last step, after End Exam or time's up.
    void answer(const exam::answer::Screen& screen);
    // The controls to turn on for the answer kept at the current position.
    exam::answer::Screen savedScreen() const;
    // The answer kept at a position; empty when none or out of range.
    QString givenAnswer(qint32 position) const;
    const QStringList& givenAnswers() const { return answers_; }

    // The review marks, one per position.
    void flag(bool on);
    bool isFlagged(qint32 position) const;
    const std::vector<bool>& flags() const { return flags_; }

    // The clock: one count of seconds, the label worked out from it.
    qint32 secondsLeft() const { return seconds_; }
    // "Time Left: 29:59". The window shows it from the first tick on.
    QString clockLabel() const;
    // The timer's second. `clockOff` is read at every tick, so turning the
    // clock off takes effect during a run.
    Tick tick(bool clockOff);

    bool isPaused() const { return paused_; }
    // Pause or resume; returns whether the run is now paused.
    bool togglePause();

    // End Exam, time's up or closing the window: the run ends once. True
    // when this call ended it.
    bool finish();
    bool hasEnded() const { return ended_; }

    // The At least rules of the blueprint a Run was drawn by, which its
    // verdict must meet beside the pass mark; none for any other run.
    void judgeBy(std::vector<scoring::AtLeast> atLeast) { atLeast_ = std::move(atLeast); }
    const std::vector<scoring::AtLeast>& atLeast() const { return atLeast_; }

    // Marks every position against the exam's answers, its pass mark and the
    // run's At least rules.
    Score score() const;

  private:
    ExamRun(const exam::Exam& exam, const QString& numQuestionText, const QString& timeLimitText,
            qint32 seconds, std::vector<qint32> order);

    // Kept by reference; a pointer, so that a run can be assigned.
    const exam::Exam* exam_;
    QString numQuestionText_;
    QString timeLimitText_;
    std::vector<qint32> order_;
    QStringList answers_;
    std::vector<bool> flags_;
    std::vector<scoring::AtLeast> atLeast_;
    qint32 position_ = 0;
    qint32 seconds_ = 0;
    bool paused_ = false;
    bool ended_ = false;
};

}  // namespace run
