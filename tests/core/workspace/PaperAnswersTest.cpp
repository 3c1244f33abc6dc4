// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Records.h"
#include "TempDir.h"
#include "TopicPaths.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryRecord.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "core/workspace/ExamWorkspace.h"
#include "core/workspace/PaperAnswers.h"

namespace {

using What = workspace::PaperProblem::What;

// The fixed moment every paper run here is recorded at, so expectations on lastMs and startedMs do
// not depend on the clock.
constexpr qint64 kNow = 1'797'152'400'000;  // 2026-12-13 09:00 UTC

// One question of each kind: multiple choice of three choices (B right),
// multiple answers of four (A and C), true/false (T) and fill-in ("Paris"),
// and a multiple-choice question whose choice B is left empty.
exam::Exam FourKinds(const QString& folder) {
    // The pass mark "60" is what ARunKeepsItsForecastScoreAndHistoryLine judges 80 % against.
    // Because the fifth question's choice B is empty, an answer of B to record 5 is refused as
    // NoChoice, while C is taken.
    return MakeExam(folder, {.name = QStringLiteral("Kinds"), .pass = QStringLiteral("60")},
                    {MakeQuestion({.type = QStringLiteral("MC"),
                                   .text = QStringLiteral("One of three"),
                                   .key = QStringLiteral("B"),
                                   .choices = {"a", "b", "c"}}),
                     MakeQuestion({.type = QStringLiteral("MA"),
                                   .text = QStringLiteral("Two of four"),
                                   .key = QStringLiteral("AC"),
                                   .choices = {"a", "b", "c", "d"}}),
                     KeyedQuestion(QStringLiteral("TF"), QStringLiteral("T"), QString()),
                     KeyedQuestion(QStringLiteral("FL"), QString(), QStringLiteral("Paris")),
                     MakeQuestion({.type = QStringLiteral("MC"),
                                   .text = QStringLiteral("A gap"),
                                   .key = QStringLiteral("A"),
                                   .choices = {"a", "", "c"}})});
}

// Only the parsed columns and the problems are copied out of PaperAnswers, so the expectations can
// compare them after ReadOf's temporary folder is gone.
struct Read {
    std::vector<qint32> questions;
    QStringList answers;
    std::vector<workspace::PaperProblem> problems;
};

// The exam is built in a TempDir that is removed when ReadOf returns. readPaperAnswers runs while
// that folder exists, and its result is copied into Read by value.
Read ReadOf(const QByteArray& csv) {
    TempDir dir;
    const workspace::PaperAnswers a = workspace::readPaperAnswers(csv, FourKinds(dir.Folder()));
    return {a.questions, a.answers, a.problems};
}

// Answers are coded as the answer controls code them, in the file's order;
// letters in either case and multiple answers in any order, blanks around
// fields dropped, quotes and CRLF and a byte order mark read as CSV has them.
TEST(PaperAnswers, ReadsEachKindAsARunKeepsIt) {
    // Each case gives the zero-based question indices expected, the record number minus one. In
    // the second case, records 4, 2 and 1 give {3, 1, 0}, and the blank line between them is
    // skipped rather than refused.
    const struct {
        const char* what;
        QByteArray csv;
        std::vector<qint32> questions;
        QStringList answers;
    } cases[] = {
        {"every kind, LF",
         "record,answer\n1,B\n2,CA\n3,t\n4,Paris\n5,c\n",
         {0, 1, 2, 3, 4},
         {"B", "AC", "T", "Paris", "C"}},
        {"CRLF, a BOM, blanks, quotes, a blank line and the file's order",
         "\xEF\xBB\xBFrecord , answer\r\n4,\" Paris, France \"\r\n\r\n 2 , ca \r\n1,b",
         {3, 1, 0},
         {"Paris, France", "AC", "B"}},
        {"an empty answer is a question left unanswered",
         "record,answer\n3,\n1, \n",
         {2, 0},
         {"", ""}},
        {"a fill-in is taken as written, case and all", "record,answer\n4,paris\n", {3}, {"paris"}},
    };
    // A good file must give no problem at all, and questions and answers must line up position by
    // position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadOf(c.csv);
        EXPECT_TRUE(r.problems.empty());
        EXPECT_EQ(r.questions, c.questions);
        EXPECT_EQ(r.answers, c.answers);
    }
}

// Every bad line is told with its line number (the header's is 1), and a
// file with any gives no answer at all.
TEST(PaperAnswers, RefusesTheWholeFileNamingEachBadLine) {
    const struct {
        const char* what;
        QByteArray csv;
        std::vector<workspace::PaperProblem> problems;
    } cases[] = {
        {"no header", "1,B\n", {{What::Header, 1}}},
        {"another header", "question,answer\n1,B\n", {{What::Header, 1}}},
        {"an empty file", "", {{What::Header, 1}}},
        {"a header alone", "record,answer\r\n", {{What::Empty, 1}}},
        {"no such record",
         "record,answer\n1,B\n0,A\n6,A\nthree,A\n",
         {{What::NoQuestion, 3, 0, "0", 5},
          {What::NoQuestion, 4, 0, "6", 5},
          {What::NoQuestion, 5, 0, "three", 5}}},
        {"a record twice", "record,answer\n1,B\n2,A\n1,C\n", {{What::Twice, 4, 1}}},
        {"fields",
         "record,answer\n1\n2,A,C\n3,\"T\n",
         {{What::Fields, 2}, {What::Fields, 3}, {What::Fields, 4}}},
        {"a letter the question has no choice for",
         "record,answer\n1,D\n2,AE\n5,B\n1\n",
         {{What::NoChoice, 2, 1, "D"},
          {What::NoChoice, 3, 2, "E"},
          {What::NoChoice, 4, 5, "B"},
          {What::Fields, 5}}},
        {"not a letter", "record,answer\n2,A C\n", {{What::NoChoice, 2, 2, " "}}},
        {"two letters for one answer", "record,answer\n1,AB\n", {{What::OneChoice, 2, 1, "AB"}}},
        {"neither T nor F", "record,answer\n3,True\n", {{What::TrueOrFalse, 2, 3, "True"}}},
    };
    // One bad line empties both questions and answers, even though the other lines could be read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadOf(c.csv);
        EXPECT_EQ(r.problems, c.problems);
        EXPECT_TRUE(r.questions.empty());
        EXPECT_TRUE(r.answers.empty());
    }
}

// The "%2" case checks that the text at fault comes out literally, not taken as a placeholder when
// the message is built.
TEST(PaperAnswers, ProblemsReadPlainly) {
    EXPECT_EQ(workspace::problemText({What::NoQuestion, 3, 0, "%2", 5}),
              QStringLiteral("there is no question \"%2\": the questions are numbered 1 to 5"));
    EXPECT_EQ(workspace::problemText({What::NoChoice, 2, 1, "D"}),
              QStringLiteral("question 1 has no choice \"D\""));
    EXPECT_EQ(workspace::problemText({What::Header, 1}),
              QStringLiteral("the first line is not \"record,answer\""));
}

// The answers recorded through the workspace: the same scoring, memory,
// kept forecast and At least verdict as a run taken in the window.
class PaperRun : public ::testing::Test {
  protected:
    // Each test opens the five-question exam in a workspace whose memory file lies in the same
    // TempDir.
    void SetUp() override { workspace_.open(FourKinds(dir_.Folder())); }

    // The csv is read against the loaded exam and must read cleanly. Only a Run gets a history
    // entry, so Practice writes no history line.
    workspace::PaperRecord Record(run::RunKind kind, const QByteArray& csv, qint64 atMs = kNow) {
        const workspace::PaperAnswers a = workspace::readPaperAnswers(csv, *workspace_.exam());
        EXPECT_TRUE(a.ok());
        workspace::PaperRequest request{
            .kind = kind, .questions = a.questions, .answers = a.answers, .atMs = atMs};
        if (kind == run::RunKind::Run) {
            request.history = workspace::HistoryEntry{.userName = QStringLiteral("Ann"),
                                                      .dateText = QStringLiteral("12/13/26"),
                                                      .timeText = QStringLiteral("9:00:00 AM")};
        }
        return workspace_.recordPaper(request);
    }

    // A second Store opens the workspace's memory file read-only and recalls every key of the
    // exam, so it sees only what recordPaper has written.
    memory::Recall Remembered() {
        memory::Store store(dir_.Path(QStringLiteral("progress.sqlite")));
        memory::Recall recall;
        EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        EXPECT_TRUE(store.recall(memory::keysOf(*workspace_.exam()), recall).ok());
        return recall;
    }

    std::vector<history::HistoryRecord> History() {
        std::vector<history::HistoryRecord> lines;
        EXPECT_TRUE(workspace::ExamWorkspace::readHistory(*workspace_.exam(), lines).ok());
        return lines;
    }

    // Kept forecasts are looked up by the exam's name "Kinds", the name FourKinds gives it.
    std::vector<memory::KeptForecast> Kept() {
        std::vector<memory::KeptForecast> kept;
        EXPECT_TRUE(workspace_.memory().keptForecasts(QStringLiteral("Kinds"), kept).ok());
        return kept;
    }

    // dir_ is declared before workspace_, so it is built first, and its path is ready when
    // workspace_'s initializer uses it.
    TempDir dir_;
    workspace::ExamWorkspace workspace_{dir_.Path(QStringLiteral("progress.sqlite"))};
};

// Records 1, 3 and 4 are answered: B is right, F is wrong against T, and the empty fill-in counts
// as wrong. The draw order is the file's order as indices {0, 2, 3}, and wrongQuestions holds
// indices 2 and 3.
TEST_F(PaperRun, PracticeIsScoredAndRememberedWithoutForecastOrHistory) {
    const workspace::PaperRecord r =
        Record(run::RunKind::Practice, "record,answer\n1,B\n3,F\n4,\n");
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    ASSERT_TRUE(r.isRecorded);
    ASSERT_TRUE(r.run);
    EXPECT_EQ(r.run->drawOrder(), (std::vector<qint32>{0, 2, 3}));
    EXPECT_EQ(r.results.score.right, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.results.score.wrongQuestions, (std::vector<qint32>{2, 3}));
    const memory::Recall recall = Remembered();
    // keys[3] is the fill-in left empty: it is remembered as seen and missed once.
    ASSERT_EQ(recall.size(), 3u);  // the questions answered, the unanswered one too
    const std::vector<memory::Key> keys = memory::keysOf(*workspace_.exam());
    EXPECT_EQ(recall.at(keys[0]).seen, 1);
    EXPECT_EQ(recall.at(keys[0]).missed, 0);
    EXPECT_EQ(recall.at(keys[3]).missed, 1);
    EXPECT_EQ(recall.at(keys[0]).lastMs, kNow);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(History().empty());
}

// A Run keeps its forecast at its moment, its score beside it, the pass mark's
// verdict and the history line under the name given.
TEST_F(PaperRun, ARunKeepsItsForecastScoreAndHistoryLine) {
    // Record 5's C misses key A, so four of five are right: 4 / 5 = 80 %, above the mark of 60.
    const workspace::PaperRecord r =
        Record(run::RunKind::Run, "record,answer\n1,B\n2,AC\n3,T\n4,Paris\n5,C\n");
    ASSERT_TRUE(r.isRecorded) << r.refusal.toStdString();
    EXPECT_EQ(r.results.score.rightCount, 4);
    EXPECT_TRUE(r.results.score.passed);  // 80 % against 60
    EXPECT_TRUE(r.history.ok());
    const std::vector<memory::KeptForecast> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].startedMs, kNow);
    EXPECT_EQ(kept[0].questions, 5);
    // actual is kept as a percentage, 80.0, not as a fraction.
    EXPECT_DOUBLE_EQ(kept[0].actual.value_or(-1), 80.0);
    EXPECT_TRUE(kept[0].passed);
    const std::vector<history::HistoryRecord> lines = History();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].userName().trimmed(), QStringLiteral("Ann"));
    EXPECT_EQ(lines[0].rightAnswers(), 4);
    EXPECT_EQ(lines[0].totalQuestions(), 5);
}

// The blueprint's At least judges a Run beside the pass mark.
TEST_F(PaperRun, ARunMissingAnAtLeastFails) {
    // The topics file puts questions 1–2 under A and 3–5 under B. The rules are two per run from A
    // with at least two right, and three per run from B. Reopening the exam makes the workspace
    // read the file.
    const std::vector<memory::Key> keys = memory::keysOf(*workspace_.exam());
    dir_.WriteBytes(QStringLiteral("exam.topics"),
                    topics::format(keys, {Path("A"), Path("A"), Path("B"), Path("B"), Path("B")},
                                   {{2, 2, Path("A")}, {3, std::nullopt, Path("B")}}));
    workspace_.open(*workspace_.exam());
    // Record 2's "A" misses key AC and record 5's "A" is right, so A gets one of two. That misses
    // its At least although 4 of 5 (80 %) clears 60, so both the score and the kept forecast fail.
    const workspace::PaperRecord r =
        Record(run::RunKind::Run, "record,answer\n1,B\n2,A\n3,T\n4,Paris\n5,A\n");
    ASSERT_TRUE(r.isRecorded);
    EXPECT_EQ(r.results.score.rightCount, 4);
    ASSERT_EQ(r.results.score.atLeast.size(), 1u);
    EXPECT_FALSE(r.results.score.atLeast[0].isMet());
    EXPECT_FALSE(r.results.score.passed);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_FALSE(Kept()[0].passed);
    // results.topics has one entry for each position of the run, five here.
    EXPECT_EQ(r.results.topics.size(), 5u);
}

// Answers given before what the memory holds of a question are refused, and
// nothing of them is recorded; any moment after, later than now too, is taken.
TEST_F(PaperRun, AnswersBeforeTheLatestRememberedAreRefused) {
    // later is three days after kNow, at 86,400,000 ms a day. The Practice at later leaves
    // question 2 remembered at that moment.
    const qint64 later = kNow + 3 * 86'400'000LL;
    ASSERT_TRUE(Record(run::RunKind::Practice, "record,answer\n2,AC\n", later).isRecorded);
    const memory::Recall before = Remembered();
    // This Run answers question 2 at kNow, before the remembered moment, so the whole Run is
    // refused: no run, memory unchanged, no forecast kept and no history line.
    const workspace::PaperRecord r = Record(run::RunKind::Run, "record,answer\n1,B\n2,AC\n", kNow);
    EXPECT_FALSE(r.isRecorded);
    EXPECT_FALSE(r.run);
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("question 2 was answered later")))
        << r.refusal.toStdString();
    EXPECT_EQ(Remembered(), before);
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(History().empty());
    // Question 1 has nothing remembered after kNow, so an answer to it alone at kNow is taken.
    EXPECT_TRUE(Record(run::RunKind::Practice, "record,answer\n1,B\n", kNow).isRecorded);
}

}  // namespace
