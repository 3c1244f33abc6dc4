// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "Records.h"
#include "core/exam/Exam.h"
#include "core/run/ExamRun.h"
#include "core/run/Retake.h"
#include "core/run/RunSetup.h"

namespace {

using Tick = run::ExamRun::Tick;

// Passed as the clock reading to fromOptions and fromRetake; keeping it fixed makes every draw in
// these tests repeatable.
constexpr quint64 kSeed = 20260101;

exam::ExamRecord Question(const QString& type, const QString& key, const QString& fill) {
    return MakeQuestion({.type = type, .key = key, .fill = fill});
}

// An exam of `n` MC questions, each keyed "A".
exam::Exam McExam(int n, const QString& pass = QStringLiteral("70")) {
    exam::Exam exam;
    exam.file = QStringLiteral("/exams/networks.dat");
    exam.headerRecord = MakeHeader({.pass = pass});
    // Every question is keyed "A", so Option(0) answers any of them correctly.
    for (int i = 0; i < n; ++i) exam.questions.push_back(Question("MC", "A", "A"));
    return exam;
}

// One question of each type, and one with a damaged type code.
exam::Exam MixedExam(const QString& pass) {
    // Starting from an empty McExam keeps its file and header, then the questions are replaced.
    // Each question's index is its place in this list, which the answer and score tables below
    // rely on.
    exam::Exam exam = McExam(0, pass);
    exam.questions = {Question("MC", "B", "B"), Question("MA", "AC", "AC"),
                      Question("FL", "Paris", "Paris"), Question("TF", "T", "T"),
                      Question("XY", "A", "A")};
    return exam;
}

run::ExamRun StartRun(const exam::Exam& exam, const QString& number, const QString& minutes,
                      quint64 state = 1) {
    // Each call builds a fresh generator from state, so two runs with the same state, texts and
    // clock reading draw the same order.
    run::DrawGenerator generator(state);
    return run::ExamRun::fromOptions(exam, number, minutes, generator, kSeed);
}

void ExpectDistinctWithin(const std::vector<qint32>& order, qint32 last) {
    std::set<qint32> seen;
    for (qint32 q : order) {
        EXPECT_GE(q, 0);
        EXPECT_LE(q, last);
        EXPECT_TRUE(seen.insert(q).second) << "question " << q << " drawn twice";
    }
}

// Sets a single radio option; as the answer tests show, option 0 is stored as "A", 2 as "C", 3 as
// "D" and 4 as "E".
exam::answer::Screen Option(int k) {
    exam::answer::Screen s;
    s.options[static_cast<std::size_t>(k)] = true;
    return s;
}

exam::answer::Screen Checks(std::initializer_list<int> ks) {
    exam::answer::Screen s;
    for (int k : ks) s.checks[static_cast<std::size_t>(k)] = true;
    return s;
}

exam::answer::Screen Fill(const QString& text) {
    exam::answer::Screen s;
    s.fill = text;
    return s;
}

exam::answer::Screen TrueFalse(bool value) {
    exam::answer::Screen s;
    (value ? s.tfTrue : s.tfFalse) = true;
    return s;
}

// The position of a question in a run.
qint32 PositionOf(const run::ExamRun& run, qint32 question) {
    const auto& order = run.drawOrder();
    // Returns order.size() when the question was not drawn; jump rejects that position and changes
    // nothing.
    return static_cast<qint32>(std::find(order.begin(), order.end(), question) - order.begin());
}

// --- Starting a run from the option boxes -------------------------------------

struct DrawCase {
    const char* what;
    int questions;  // in the exam
    QString number, minutes;
    // count is the expected run.count(); numberText and limitText are the texts the run writes
    // back, and seconds is the clock's starting count.
    qint32 count;
    QString numberText, limitText;
    qint32 seconds;
};

// gtest uses this to name each parameter by its what text instead of dumping the struct's bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

class ExamRunDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ExamRunDraw, RespectsTheCountWithoutRepeatsAndNeverPassesTheLastQuestion) {
    const DrawCase& c = GetParam();
    const exam::Exam exam = McExam(c.questions);
    // Twenty generator states give twenty different draws, and every invariant below must hold for
    // each of them.
    for (quint64 state = 1; state <= 20; ++state) {
        const run::ExamRun run = StartRun(exam, c.number, c.minutes, state);
        // Equal addresses show the run refers to the caller's exam rather than holding a copy of
        // it.
        EXPECT_EQ(&run.exam(), &exam) << "the exam is kept, not copied";
        EXPECT_EQ(run.count(), c.count);
        EXPECT_EQ(run.lastPosition(), c.count - 1);
        ExpectDistinctWithin(run.drawOrder(), exam.last());
        EXPECT_EQ(run.numQuestionText(), c.numberText);
        EXPECT_EQ(run.timeLimitText(), c.limitText);
        EXPECT_EQ(run.secondsLeft(), c.seconds);
        // Answers and flags each hold one entry per position, all empty or false at the start.
        EXPECT_EQ(run.givenAnswers(), QStringList(c.count, QString()));
        EXPECT_EQ(run.flags(), std::vector<bool>(static_cast<std::size_t>(c.count), false));
        EXPECT_EQ(run.position(), 0);
        EXPECT_FALSE(run.isPaused());
        EXPECT_FALSE(run.hasEnded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExamRun, ExamRunDraw,
    ::testing::Values(DrawCase{"part of the exam", 30, "20", "30", 20, "20", "30", 1800},
                      DrawCase{"the whole exam", 30, "30", "30", 30, "30", "30", 1800},
                      DrawCase{"more than the exam holds", 30, "50", "30", 30, "50", "30", 1800},
                      DrawCase{"one question", 5, "1", "10", 1, "1", "10", 600},
                      DrawCase{"zero asks for one", 5, "0", "10", 1, "0", "10", 600},
                      DrawCase{"a negative number asks for one", 5, "-3", "10", 1, "-3", "10", 600},
                      DrawCase{"no number asks for one", 5, "abc", "10", 1, "0", "10", 600},
                      DrawCase{"2.5 rounds half to even: 2 is the last position", 5, "2.5", "1", 3,
                               "2.5", "1", 60},
                      DrawCase{"3.5 likewise", 5, "3.5", "1", 3, "3.5", "1", 60},
                      DrawCase{"blanks around the number", 10, "  7  ", "1.5", 7, "7", "1.5", 90},
                      DrawCase{"a one-question exam", 1, "5", "1", 1, "5", "1", 60},
                      DrawCase{"a long limit is held at 32767 seconds", 3, "3", "1000", 3, "3",
                               "1000", 32767}));

// The draw is the exam window's: the generator mixed with the clock reading,
// then the questions drawn for positions 0..last.
TEST(ExamRunStart, DrawsAsTheExamWindowDoes) {
    const exam::Exam exam = McExam(40);
    run::DrawGenerator generator(9);
    run::DrawGenerator same(9);
    for (int i = 0; i < 5; ++i) {
        // "12" means last position 11. Mixing a twin generator with the same clock value and
        // drawing to 11 must give the same order, one call after another.
        const run::ExamRun run = run::ExamRun::fromOptions(exam, "12", "20", generator, kSeed + i);
        same.mix(kSeed + i);
        EXPECT_EQ(run.drawOrder(), run::drawQuestions(11, exam.last(), same));
    }
    // The caller's generator runs on: the same clock reading still draws anew.
    run::DrawGenerator g(4);
    std::set<std::vector<qint32>> orders;
    for (int i = 0; i < 10; ++i)
        orders.insert(run::ExamRun::fromOptions(exam, "12", "20", g, kSeed).drawOrder());
    EXPECT_EQ(orders.size(), 10u);
}

TEST(ExamRunStart, TheWholeExamHoldsEveryQuestionOnce) {
    const exam::Exam exam = McExam(25);
    std::vector<qint32> order = StartRun(exam, "25", "10").drawOrder();
    std::sort(order.begin(), order.end());
    std::vector<qint32> all(25);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(order, all);
}

// --- Starting a retake --------------------------------------------------------

struct RetakeCase {
    const char* what;
    std::vector<qint32> pool;
    qint32 minutes;
    std::vector<qint32> drawn;  // sorted
};

TEST(ExamRunStart, ARetakeDrawsEveryQuestionOfThePoolTheExamHolds) {
    const exam::Exam exam = McExam(6);
    // In a six-question exam the last index is 5, so 7, -1 and 6 are dropped from the pool and an
    // all-invalid pool draws nothing.
    const RetakeCase cases[] = {
        {"the whole pool", {5, 1, 3}, 4, {1, 3, 5}},
        {"questions the exam no longer holds are left out", {4, 7, -1, 0, 2, 6}, 3, {0, 2, 4}},
        {"one question", {2}, 1, {2}},
        {"every question", {0, 1, 2, 3, 4, 5}, 300, {0, 1, 2, 3, 4, 5}},
        {"nothing left to ask", {6, 9}, 2, {}},
    };
    for (const RetakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        run::DrawGenerator generator(3);
        const run::ExamRun run =
            run::ExamRun::fromRetake(exam, {c.pool, c.minutes}, generator, kSeed);
        std::vector<qint32> drawn = run.drawOrder();
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, c.drawn);
        const auto n = static_cast<qint32>(c.drawn.size());
        EXPECT_EQ(run.count(), n);
        EXPECT_EQ(run.givenAnswers().size(), n);
        EXPECT_EQ(run.flags().size(), c.drawn.size());
        EXPECT_EQ(run.numQuestionText(), QString::number(n));
        EXPECT_EQ(run.timeLimitText(), QString::number(c.minutes));
        // The clock starts at minutes × 60, so 300 minutes gives 18000 seconds.
        EXPECT_EQ(run.secondsLeft(), c.minutes * 60);

        // The same draw as the exam window's: mix, then draw from the pool kept.
        std::vector<qint32> kept;
        // Keeps pool order and drops indices outside 0..last, as the run must before drawing.
        for (qint32 q : c.pool) {
            if (q >= 0 && q <= exam.last()) kept.push_back(q);
        }
        run::DrawGenerator same(3);
        same.mix(kSeed);
        // The last position is n − 1, held at 0 when nothing is kept; drawFromPool with an empty
        // pool must then return nothing, matching the empty case.
        EXPECT_EQ(run.drawOrder(), run::drawFromPool(std::max(n - 1, 0), kept, same));
    }
}

TEST(ExamRunStart, ARetakeComesInANewOrder) {
    const exam::Exam exam = McExam(10);
    const std::vector<qint32> pool{9, 0, 4, 7, 2, 5};
    run::DrawGenerator generator(5);
    std::set<std::vector<qint32>> orders;
    for (int i = 0; i < 10; ++i)
        orders.insert(run::ExamRun::fromRetake(exam, {pool, 5}, generator, kSeed).drawOrder());
    // Only asks that the orders vary. With 720 possible orders of six, a repeat between two of ten
    // runs is possible, so distinctness of all ten is not required.
    EXPECT_GT(orders.size(), 1u);
}

// --- Navigation ---------------------------------------------------------------

TEST(ExamRunNavigation, NextPreviousAndJumpStopAtTheEnds) {
    const exam::Exam exam = McExam(5);
    // "3" of five questions gives positions 0..2, so position 2 is the last.
    run::ExamRun run = StartRun(exam, "3", "10");
    enum Step { Next, Previous, Jump };
    struct Case {
        Step step;
        qint32 to;  // for Jump
        bool moved;
        qint32 position;
        bool first, last;
    };
    // The steps run in order on the same run, each starting where the one before left off.
    // Out-of-range jumps report false and leave the position as it was.
    const Case cases[] = {
        {Previous, 0, false, 0, true, false},  // nothing before the first
        {Next, 0, true, 1, false, false},
        {Next, 0, true, 2, false, true},
        {Next, 0, false, 2, false, true},  // nothing after the last
        {Previous, 0, true, 1, false, false},
        {Jump, 0, true, 0, true, false},
        {Jump, 2, true, 2, false, true},
        {Jump, 3, false, 2, false, true},  // out of range: nothing happens
        {Jump, -1, false, 2, false, true},
        {Jump, 1, true, 1, false, false},
        {Jump, 1, true, 1, false, false},  // to where it is
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << i++);
        // next, previous and jump each return whether they accepted the move; a jump to the
        // current position still counts as a move.
        const bool moved = c.step == Next       ? run.next()
                           : c.step == Previous ? run.previous()
                                                : run.jump(c.to);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(run.position(), c.position);
        EXPECT_EQ(run.isFirst(), c.first);
        EXPECT_EQ(run.isLast(), c.last);
        EXPECT_EQ(&run.currentQuestion(), &run.questionAt(c.position));
        // questionIndex maps a position to its index in exam.questions, and the current question
        // is that very record, not a copy.
        EXPECT_EQ(&run.currentQuestion(),
                  &exam.questions[static_cast<std::size_t>(run.questionIndex(c.position))]);
    }
}

TEST(ExamRunNavigation, AOneQuestionRunIsAtBothEnds) {
    const exam::Exam exam = McExam(4);
    run::ExamRun run = StartRun(exam, "1", "10");
    EXPECT_TRUE(run.isFirst());
    EXPECT_TRUE(run.isLast());
    EXPECT_FALSE(run.next());
    EXPECT_FALSE(run.previous());
    EXPECT_FALSE(run.jump(1));
    EXPECT_TRUE(run.jump(0));
    EXPECT_EQ(run.position(), 0);
}

TEST(ExamRunNavigation, NoJumpOnceEnded) {
    const exam::Exam exam = McExam(4);
    run::ExamRun run = StartRun(exam, "4", "10");
    ASSERT_TRUE(run.finish());
    // Once finish has ended the run, jump refuses even a valid position, and the run stays at 0.
    EXPECT_FALSE(run.jump(2));
    EXPECT_EQ(run.position(), 0);
}

// --- Answers and flags --------------------------------------------------------

struct AnswerCase {
    qint32 question;  // of MixedExam
    exam::answer::Screen screen;
    QString stored;
    exam::answer::Screen restored;
};

TEST(ExamRunAnswers, AreKeptPerPositionAndRestored) {
    const exam::Exam exam = MixedExam("50");
    // MA checks given as {4, 0} are stored sorted as "AE" and restored as options 0 and 4. Fill
    // text loses trailing blanks but keeps leading ones. The damaged "XY" type stores "" and
    // restores an empty screen.
    const AnswerCase cases[] = {
        {0, Option(1), "B", Option(1)},
        {1, Checks({4, 0}), "AE", Checks({0, 4})},
        {2, Fill("  Paris  "), "  Paris", Fill("  Paris")},  // trailing blanks are not kept
        {3, TrueFalse(false), "F", TrueFalse(false)},
        {4, Option(0), "", {}},  // a damaged type stores nothing
    };
    run::ExamRun run = StartRun(exam, "5", "10");
    for (const AnswerCase& c : cases) {
        // Each question is answered at wherever it was drawn, so the test holds for any draw
        // order.
        ASSERT_TRUE(run.jump(PositionOf(run, c.question)));
        run.answer(c.screen);
    }
    // Back over every position in run order: each kept its own answer.
    for (qint32 p = 0; p < run.count(); ++p) {
        run.jump(p);
        // The cases are listed in MixedExam order, so a question index also indexes its case.
        const AnswerCase& c = cases[run.questionIndex(p)];
        EXPECT_EQ(run.givenAnswer(p), c.stored) << "question " << c.question;
        EXPECT_EQ(run.givenAnswers()[p], c.stored);
        EXPECT_EQ(run.savedScreen(), c.restored) << "question " << c.question;
    }
    // Positions outside 0..count − 1 read as an empty answer instead of failing.
    EXPECT_EQ(run.givenAnswer(-1), "");
    EXPECT_EQ(run.givenAnswer(5), "");
}

TEST(ExamRunAnswers, EachAnswerReplacesTheOneBefore) {
    const exam::Exam exam = MixedExam("50");
    run::ExamRun run = StartRun(exam, "5", "10");
    const qint32 mc = PositionOf(run, 0);
    const qint32 ma = PositionOf(run, 1);
    const qint32 tf = PositionOf(run, 3);
    run.jump(mc);
    run.answer(Option(2));
    EXPECT_EQ(run.givenAnswer(mc), "C");
    // An empty MC screen leaves the earlier choice in place, while empty MA and TF screens clear
    // theirs to "".
    run.answer({});  // MC with nothing chosen keeps the answer before it
    EXPECT_EQ(run.givenAnswer(mc), "C");
    run.answer(Option(4));
    EXPECT_EQ(run.givenAnswer(mc), "E");
    run.jump(ma);
    run.answer(Checks({1, 2}));
    run.answer({});  // MA with nothing checked is no answer
    EXPECT_EQ(run.givenAnswer(ma), "");
    run.jump(tf);
    run.answer(TrueFalse(true));
    run.answer({});
    EXPECT_EQ(run.givenAnswer(tf), "");
    // After the TF answer is cleared, the screen saved for that position is the default, empty
    // one.
    EXPECT_EQ(run.savedScreen(), exam::answer::Screen{});
}

TEST(ExamRunAnswers, AreStillStoredOnceEnded) {
    const exam::Exam exam = McExam(2);
    run::ExamRun run = StartRun(exam, "2", "10");
    run.finish();
    // answer still stores after finish: Option(3) is kept as "D" at position 0.
    run.answer(Option(3));
    EXPECT_EQ(run.givenAnswer(0), "D");
}

TEST(ExamRunFlags, MarkTheCurrentPosition) {
    const exam::Exam exam = McExam(4);
    run::ExamRun run = StartRun(exam, "4", "10");
    struct Step {
        qint32 position;
        bool on;
        std::vector<bool> flags;
    };
    // flag changes only the current position. Clearing position 0, which was never set, leaves the
    // flags as they were.
    const Step steps[] = {
        {1, true, {false, true, false, false}},
        {3, true, {false, true, false, true}},
        {1, false, {false, false, false, true}},
        {0, false, {false, false, false, true}},
    };
    for (const Step& s : steps) {
        run.jump(s.position);
        run.flag(s.on);
        EXPECT_EQ(run.flags(), s.flags);
        for (qint32 p = 0; p < 4; ++p) EXPECT_EQ(run.isFlagged(p), s.flags[p]) << p;
    }
    // Positions outside the run read as not flagged.
    EXPECT_FALSE(run.isFlagged(-1));
    EXPECT_FALSE(run.isFlagged(4));
    // Moving keeps the flags.
    run.next();
    run.previous();
    EXPECT_EQ(run.flags(), (std::vector<bool>{false, false, false, true}));
}

// --- The clock ----------------------------------------------------------------

struct ClockCase {
    QString minutes;
    qint32 seconds;
    const char* firstLabel;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.minutes.toStdString(); }

class ExamRunTicks : public ::testing::TestWithParam<ClockCase> {};

// The exam window kept minutes and seconds beside the count and ticked both;
// the run keeps the count alone. Its label must read as theirs at every tick.
TEST_P(ExamRunTicks, OneCountGivesTheLabelOfEveryTickAndTimeIsUpOnce) {
    const ClockCase& c = GetParam();
    const exam::Exam exam = McExam(3);
    // The run and a plan from the same texts start together. The plan's minutes and seconds,
    // ticked by tickClock, act as the reference label, and count as the reference total.
    run::ExamRun run = StartRun(exam, "3", c.minutes);
    const run::RunPlan plan = run::planRun("3", c.minutes, exam.last());
    qint16 minleft = plan.minleft;
    qint16 secleft = plan.secleft;
    qint32 count = plan.gSecondsLeft;
    ASSERT_EQ(run.secondsLeft(), c.seconds);
    ASSERT_EQ(count, c.seconds);

    int ticks = 0;
    for (;;) {
        // Each live tick takes one second off the run's count, in step with the reference.
        const Tick tick = run.tick(false);
        ++ticks;
        --count;
        run::tickClock(minleft, secleft);
        ASSERT_EQ(run.clockLabel(), run::clockLabel(minleft, secleft)) << "tick " << ticks;
        ASSERT_EQ(run.secondsLeft(), count);
        if (ticks == 1) {
            EXPECT_EQ(run.clockLabel(), c.firstLabel);
        }
        // Running while seconds remain, TimeUp once the count reaches zero or below. A start of 0
        // seconds ("0", "-2", "abc") goes to -1 on the first tick and ends at once, so the loop
        // takes max(seconds, 1) ticks.
        if (count > 0) {
            ASSERT_EQ(tick, Tick::Running) << "tick " << ticks;
            ASSERT_FALSE(run.hasEnded());
        } else {
            EXPECT_EQ(tick, Tick::TimeUp);
            break;
        }
    }
    EXPECT_EQ(ticks, std::max(c.seconds, 1));
    EXPECT_TRUE(run.hasEnded());
    const QString last = run.clockLabel();
    // Time's up comes once: later ticks find the run over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.tick(false), Tick::Ignored);
    EXPECT_EQ(run.clockLabel(), last);
    EXPECT_EQ(run.secondsLeft(), count);
    EXPECT_FALSE(run.finish());
}

// "2.25" is 135 seconds, 2:14 after one tick. "10.1" is 606 seconds, 10:05. A start of 0 shows
// -1:59, following the reference's -1 and 60. "1000" is held at 32767, and one tick leaves 32766,
// that is 546:06.
INSTANTIATE_TEST_SUITE_P(ExamRun, ExamRunTicks,
                         ::testing::Values(ClockCase{"30", 1800, "Time Left: 29:59"},
                                           ClockCase{"1.5", 90, "Time Left: 1:29"},
                                           ClockCase{"1", 60, "Time Left: 0:59"},
                                           ClockCase{"0.5", 30, "Time Left: 0:29"},
                                           ClockCase{"2.25", 135, "Time Left: 2:14"},
                                           ClockCase{"10.1", 606, "Time Left: 10:05"},
                                           ClockCase{"0.01", 1, "Time Left: 0:00"},
                                           ClockCase{"0", 0, "Time Left: -1:59"},
                                           ClockCase{"-2", 0, "Time Left: -1:59"},
                                           ClockCase{"abc", 0, "Time Left: -1:59"},
                                           ClockCase{"1000", 32767, "Time Left: 546:06"}));

TEST(ExamRunClockLabel, ReadsAsMinutesAndSeconds) {
    const exam::Exam exam = McExam(1);
    const struct {
        const char* minutes;
        const char* label;
    } cases[] = {{"30", "Time Left: 30:00"},
                 {"1.5", "Time Left: 1:30"},
                 {"0.1", "Time Left: 0:06"},
                 {"0", "Time Left: 0:00"}};
    // Before any tick the run's label comes from its count alone, so 30 minutes reads 30:00 rather
    // than 29:60. "0.1" is 6 seconds, 0:06, and "0" reads 0:00.
    for (const auto& c : cases) EXPECT_EQ(StartRun(exam, "1", c.minutes).clockLabel(), c.label);
}

TEST(ExamRunClock, ClockOffAndPauseStopTheCount) {
    const exam::Exam exam = McExam(2);
    run::ExamRun run = StartRun(exam, "2", "1");
    struct Step {
        const char* what;
        bool togglePause;
        bool clockOff;
        Tick tick;
        qint32 seconds;
        bool paused;
    };
    // With the clock off a tick reports ClockOff and keeps the count. While paused every tick is
    // Ignored, even with the clock off. togglePause returns the new paused state.
    const Step steps[] = {
        {"running", false, false, Tick::Running, 59, false},
        {"clock off", false, true, Tick::ClockOff, 59, false},
        {"still off", false, true, Tick::ClockOff, 59, false},
        {"back on", false, false, Tick::Running, 58, false},
        {"paused", true, false, Tick::Ignored, 58, true},
        {"paused, clock off", false, true, Tick::Ignored, 58, true},
        {"resumed", true, false, Tick::Running, 57, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.togglePause) {
            EXPECT_EQ(run.togglePause(), s.paused);
        }
        EXPECT_EQ(run.isPaused(), s.paused);
        EXPECT_EQ(run.tick(s.clockOff), s.tick);
        EXPECT_EQ(run.secondsLeft(), s.seconds);
    }
    // Three Running ticks took the one-minute limit from 60 to 57 seconds.
    EXPECT_EQ(run.clockLabel(), "Time Left: 0:57");
    EXPECT_FALSE(run.hasEnded());
}

TEST(ExamRunClock, TimeIsNotUpWhileTheClockIsOff) {
    const exam::Exam exam = McExam(1);
    run::ExamRun run = StartRun(exam, "1", "0.01");  // one second
    // With the clock off, the last second never runs out. The first live tick is TimeUp, and after
    // that even a clock-off tick is Ignored.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(run.tick(true), Tick::ClockOff);
    EXPECT_EQ(run.secondsLeft(), 1);
    EXPECT_EQ(run.tick(false), Tick::TimeUp);
    EXPECT_EQ(run.tick(true), Tick::Ignored);
}

// --- Finishing ----------------------------------------------------------------

TEST(ExamRunFinish, EndsOnce) {
    const exam::Exam exam = McExam(3);
    run::ExamRun run = StartRun(exam, "3", "10");
    run.togglePause();
    // finish also ends a paused run, and the count of 600 seconds stays frozen because no tick
    // counts after the end.
    EXPECT_TRUE(run.finish());  // a paused run can be ended; the window asks first
    EXPECT_TRUE(run.hasEnded());
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.tick(false), Tick::Ignored);
    EXPECT_EQ(run.secondsLeft(), 600);
}

TEST(ExamRunFinish, NoTimeUpAfterEndExam) {
    const exam::Exam exam = McExam(1);
    run::ExamRun run = StartRun(exam, "1", "0.01");
    // Ending before the last second runs out means no TimeUp ever follows, and the count stays at
    // 1.
    EXPECT_TRUE(run.finish());
    EXPECT_EQ(run.tick(false), Tick::Ignored);
    EXPECT_EQ(run.secondsLeft(), 1);
}

// --- The score ----------------------------------------------------------------

struct ScoreCase {
    const char* what;
    QString pass, minutes;
    std::map<qint32, exam::answer::Screen> answers;  // by question of MixedExam
    std::vector<bool> rightByQuestion;
    qint32 right;
    bool passed;
    qint32 retakeMinutes;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }

class ExamRunMarks : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ExamRunMarks, MarksEveryPositionAndWorksOutTheRetake) {
    const ScoreCase& c = GetParam();
    const exam::Exam exam = MixedExam(c.pass);
    // "5" draws all five questions, so every question of MixedExam is marked.
    run::ExamRun run = StartRun(exam, "5", c.minutes);
    for (const auto& [question, screen] : c.answers) {
        run.jump(PositionOf(run, question));
        run.answer(screen);
    }
    run.finish();
    const run::ExamRun::Score score = run.score();

    std::vector<bool> right;
    std::vector<qint32> wrong;
    // The expected marks and the wrong list follow run order, not question order, as the score
    // reports them.
    for (qint32 q : run.drawOrder()) {
        const bool r = c.rightByQuestion[static_cast<std::size_t>(q)];
        right.push_back(r);
        if (!r) wrong.push_back(q);  // in run order
    }
    EXPECT_EQ(score.right, right);
    EXPECT_EQ(score.rightCount, c.right);
    EXPECT_EQ(score.total, 5);
    EXPECT_EQ(score.passed, c.passed);
    EXPECT_EQ(score.wrongQuestions, wrong);
    EXPECT_EQ(score.retake.pool, wrong);
    EXPECT_EQ(score.retake.minutes, c.retakeMinutes);
    // The retake minutes must agree with retakeMinutes given the limit text, the number wrong and
    // the total.
    EXPECT_EQ(score.retake.minutes,
              run::retakeMinutes(run.timeLimitText(), static_cast<qint32>(wrong.size()), 5));
}

// MixedExam: MC "B", MA "AC", FL "Paris", TF "T", and a damaged type keyed "A"
// that no answer can reach.
INSTANTIATE_TEST_SUITE_P(
    ExamRun, ExamRunMarks,
    ::testing::Values(
        ScoreCase{
            "nothing answered", "70", "10", {}, {false, false, false, false, false}, 0, false, 10},
        ScoreCase{"all that can be right",
                  "80",
                  "10",
                  {{0, Option(1)}, {1, Checks({0, 2})}, {2, Fill("Paris ")}, {3, TrueFalse(true)}},
                  {true, true, true, true, false},
                  4,
                  true,
                  2},
        ScoreCase{"just below the mark",
                  "80.1",
                  "10",
                  {{0, Option(1)}, {1, Checks({0, 2})}, {2, Fill("Paris")}, {3, TrueFalse(true)}},
                  {true, true, true, true, false},
                  4,
                  false,
                  2},
        ScoreCase{"wrong answers",
                  "40",
                  "25",
                  {{0, Option(2)}, {1, Checks({0})}, {2, Fill("paris")}, {3, TrueFalse(true)}},
                  {false, false, false, true, false},
                  1,
                  false,
                  20},
        ScoreCase{"a fractional limit",
                  "40",
                  "1.5",
                  {{0, Option(1)}, {3, TrueFalse(true)}},
                  {true, false, false, true, false},
                  2,
                  true,
                  1},
        ScoreCase{"no pass mark", "", "3", {}, {false, false, false, false, false}, 0, true, 3}));

TEST(ExamRunScore, ARunWithNothingWrongHasNoRetake) {
    exam::Exam exam = McExam(3);
    run::ExamRun run = StartRun(exam, "3", "10");
    for (qint32 p = 0; p < 3; ++p) {
        run.jump(p);
        run.answer(Option(0));
    }
    // score is read without calling finish; all three Option(0) answers match key "A".
    const run::ExamRun::Score score = run.score();
    EXPECT_EQ(score.rightCount, 3);
    EXPECT_TRUE(score.passed);
    EXPECT_TRUE(score.wrongQuestions.empty());
    EXPECT_TRUE(score.retake.pool.empty());
}

// Retake Wrong starts a run of exactly the wrong questions, against its minutes.
TEST(ExamRunScore, TheRetakeStartsARunOfTheWrongQuestions) {
    const exam::Exam exam = McExam(8);
    run::ExamRun run = StartRun(exam, "8", "16");
    for (qint32 p = 0; p < 8; p += 2) {
        run.jump(p);
        run.answer(Option(0));
    }
    run.finish();
    const run::ExamRun::Score score = run.score();
    ASSERT_EQ(score.wrongQuestions.size(), 4u);
    // Eight questions in 16 minutes with four wrong gives a retake of 16 × 4 ÷ 8 = 8 minutes.
    EXPECT_EQ(score.retake.minutes, 8);

    run::DrawGenerator generator(2);
    const run::ExamRun retake = run::ExamRun::fromRetake(exam, score.retake, generator, kSeed);
    std::vector<qint32> drawn = retake.drawOrder();
    std::vector<qint32> wrong = score.wrongQuestions;
    std::sort(drawn.begin(), drawn.end());
    std::sort(wrong.begin(), wrong.end());
    // Sorting both sides compares the retake's questions as sets, since the retake draws them in a
    // new order.
    EXPECT_EQ(drawn, wrong);
    EXPECT_EQ(retake.secondsLeft(), 8 * 60);
    EXPECT_EQ(retake.timeLimitText(), "8");
}

}  // namespace
