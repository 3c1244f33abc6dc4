// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

#include "Records.h"
#include "TempDir.h"
#include "core/exam/Exam.h"
#include "core/memory/KeptRun.h"
#include "core/memory/MemoryStore.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

using memory::KeptRead;
using memory::KeptRun;

// Builds an answer screen with only option i set, which is what run.answer takes for a one-option
// answer.
exam::answer::Screen Option(int i) {
    exam::answer::Screen s;
    s.options[static_cast<std::size_t>(i)] = true;
    return s;
}

// A key of kKeySize bytes, all equal to n, so each n gives a distinct key of the right length.
memory::Key KeyNumber(int n) { return memory::Key(memory::kKeySize, static_cast<char>(n)); }

// Every field away from its default, texts the codec must carry whole.
KeptRun EveryField(const QString& path) {
    KeptRun k;
    k.examPath = path;
    k.examKeys = {KeyNumber(1), KeyNumber(2), KeyNumber(3), KeyNumber(4)};
    k.kind = run::RunKind::RetakeWrong;
    k.settings = {.mayShowAnswers = true, .showsNumbers = true, .isClockOff = true};
    k.startedMs = 1'797'152'400'123;
    // The answers hold an empty text, a newline, leading spaces and non-ASCII characters, so a
    // codec that trimmed, split or narrowed text would fail the comparison below. The order is
    // unsorted, and position 2 is the last valid index of three; the damage cases refuse 3 and -1.
    k.state = {.numQuestionText = QStringLiteral("3"),
               .timeLimitText = QStringLiteral("1.5"),
               .order = {3, 0, 2},
               .answers = {QStringLiteral("AC"), QString(), QStringLiteral("Zürich\n  ÿ €")},
               .flags = {false, true, true},
               .position = 2,
               .secondsLeft = 61,
               .paused = true};
    return k;
}

// A connection of the test's own to a memory file, with the kept table.
class Raw {
  public:
    // The test opens a QSQLITE connection of its own under a fixed name and creates the kept
    // table. The EXPECT_FALSE checks here and on writeKeptRun and removeKeptRun show that these
    // calls return an empty value when they succeed.
    explicit Raw(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        EXPECT_FALSE(memory::createKeptRunTable(db));
    }
    // Every QSqlDatabase that Db() hands out is a temporary, so none is still alive when the
    // connection is closed and removed by name.
    ~Raw() {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(kName, false); }
    void Exec(const QString& sql) const {
        QSqlQuery q(Db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }

  private:
    // Because the name is fixed, only one Raw can exist at a time. The damage test closes its
    // first Raw inside braces before it opens the second on the same file.
    static inline const QString kName = QStringLiteral("kept-run-test");
};

TEST(KeptRunTable, EveryFieldIsReadBackAsWritten) {
    TempDir dir;
    const Raw raw(dir.Path(QStringLiteral("memory.sqlite")));
    const QString path = QStringLiteral("/exams/a.dat");

    // A table with no row for the path reads as None, not as Refused.
    EXPECT_EQ(memory::readKeptRun(raw.Db(), path).step, KeptRead::Step::None);
    // Defaults too: empty texts and answers, no marks at all.
    KeptRun plain;
    plain.examPath = QStringLiteral("/exams/plain.dat");
    plain.examKeys = {KeyNumber(9)};
    plain.state.order = {0};
    plain.state.answers = {QString()};
    plain.state.flags = {false};
    // Both the record with every field set and the record left at its defaults must be written and
    // then read back equal.
    for (const KeptRun& k : {EveryField(path), plain}) {
        SCOPED_TRACE(k.examPath.toStdString());
        ASSERT_FALSE(memory::writeKeptRun(raw.Db(), k));
        const KeptRead read = memory::readKeptRun(raw.Db(), k.examPath);
        ASSERT_EQ(read.step, KeptRead::Step::Kept) << read.reason.toStdString();
        EXPECT_EQ(read.run, k);
    }

    // One row per exam: a newer state replaces the older, and removing it
    // leaves the other exam's.
    KeptRun later = EveryField(path);
    // The rewrite changes the position and one answer under the same exam path. Reading back
    // later, not the first record, shows that the row was replaced and not added.
    later.state.position = 0;
    later.state.answers[1] = QStringLiteral("T");
    ASSERT_FALSE(memory::writeKeptRun(raw.Db(), later));
    EXPECT_EQ(memory::readKeptRun(raw.Db(), path).run, later);
    ASSERT_FALSE(memory::removeKeptRun(raw.Db(), path));
    EXPECT_EQ(memory::readKeptRun(raw.Db(), path).step, KeptRead::Step::None);
    EXPECT_EQ(memory::readKeptRun(raw.Db(), plain.examPath).step, KeptRead::Step::Kept);
}

TEST(KeptRunTable, DamagedRowsAndNewerFormatsAreRefusedWithTheirReason) {
    struct Case {
        const char* set;  // what the damage sets, in SQL
        const char* reason;
    };
    // The row holds 4 keys and 3 positions.
    const Case cases[] = {
        {"format = 0", "it is damaged: format"},
        {"format = 'one'", "it is damaged: format"},
        {"kind = 7", "it is damaged: kind"},
        {"kind = 3", "it is damaged: kind"},
        {"kind = 'retake'", "it is damaged: kind"},
        {"show_answers = 2", "it is damaged: show_answers"},
        {"clock_off = NULL", "it is damaged: clock_off"},
        {"started_ms = 'yesterday'", "it is damaged: started_ms"},
        {"questions_text = x'33'", "it is damaged: questions_text"},
        {"exam_keys = zeroblob(31)", "it is damaged: exam_keys"},
        {"exam_keys = 'keys'", "it is damaged: exam_keys"},
        {"draw_order = x'01000000020000'", "it is damaged: draw_order"},
        {"draw_order = x'010000000400000002000000'", "it is damaged: draw_order"},
        {"draw_order = x''", "it is damaged: draw_order"},
        {"answers = x'0500000041'", "it is damaged: answers"},
        {"answers = x'000000000000000000000000FF'", "it is damaged: answers"},
        {"flags = x'0001'", "it is damaged: flags"},
        {"flags = x'000102'", "it is damaged: flags"},
        {"position = 3", "it is damaged: position"},
        {"position = -1", "it is damaged: position"},
        {"seconds_left = 4294967296", "it is damaged: seconds_left"},
        {"paused = 'yes'", "it is damaged: paused"},
        {"format = 2", "it was kept by a newer version of Quandrel"},
    };
    // CREATE TABLE AS SELECT copies the columns without their NOT NULL constraints. That is what
    // lets the clock_off = NULL case reach readKeptRun instead of being stopped by SQLite.
    TempDir dir;
    // A table without NOT NULL, as another writer might have made it.
    const QString file = dir.Path(QStringLiteral("memory.sqlite"));
    {
        const Raw raw(file);
        raw.Exec(QStringLiteral("CREATE TABLE loose AS SELECT * FROM kept_run"));
        raw.Exec(QStringLiteral("DROP TABLE kept_run"));
        raw.Exec(QStringLiteral("ALTER TABLE loose RENAME TO kept_run"));
    }
    const Raw raw(file);
    const QString path = QStringLiteral("/exams/a.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Each case starts from one fresh, whole row and damages a single column, so the reason
        // must name exactly that column.
        raw.Exec(QStringLiteral("DELETE FROM kept_run"));
        ASSERT_FALSE(memory::writeKeptRun(raw.Db(), EveryField(path)));
        raw.Exec(QStringLiteral("UPDATE kept_run SET %1").arg(QString::fromLatin1(c.set)));
        const KeptRead read = memory::readKeptRun(raw.Db(), path);
        EXPECT_EQ(read.step, KeptRead::Step::Refused);
        EXPECT_EQ(read.reason, QString::fromLatin1(c.reason));
    }

    // A newer version may lay the row out anew: its format is read first.
    raw.Exec(QStringLiteral("DROP TABLE kept_run"));
    // This table has only three columns. readKeptRun must check the format before any other
    // column, or it would fail on the missing ones instead of reporting a newer version. Format 3,
    // like format 2 above, counts as newer.
    raw.Exec(QStringLiteral("CREATE TABLE kept_run (exam_path TEXT, format INTEGER, state BLOB)"));
    raw.Exec(QStringLiteral("INSERT INTO kept_run VALUES ('/exams/a.dat', 3, x'00')"));
    const KeptRead newer = memory::readKeptRun(raw.Db(), path);
    EXPECT_EQ(newer.step, KeptRead::Step::Refused);
    EXPECT_EQ(newer.reason, QStringLiteral("it was kept by a newer version of Quandrel"));
}

// The workspace's side: a run kept as it goes is found again by a workspace of
// a later program start, over the same exam only.
class KeptRunWorkspace : public ::testing::Test {
  protected:
    void SetUp() override {
        exam = dir.WriteExam(QStringLiteral("six.dat"), MakeHeader({.name = QStringLiteral("Six")}),
                             SixQuestions());
        memoryPath = dir.Path(QStringLiteral("data/progress.sqlite"));
    }

    // Starts a run of four questions, answers, flags, moves and pauses it,
    // and ends the program without ending the run.
    run::ExamRun::Saved KeepARun() {
        // The run is started with 4 questions and 2 minutes, which is 120 seconds. After the 15
        // ticks below, 105 seconds are left, the value checked in the test that follows.
        workspace::ExamWorkspace w(memoryPath);
        EXPECT_TRUE(w.load(exam).ok());
        run::ExamRun run = w.startRun({.questionsText = QStringLiteral("4"),
                                       .minutesText = QStringLiteral("2"),
                                       .clockSeed = 5,
                                       .nowMs = kStart,
                                       .settings = {.mayShowAnswers = true}});
        w.keepRun(run);
        run.answer(Option(1));
        run.next();
        run.flag(true);
        run.answer(Option(2));
        // keepRun is called after each group of changes. A later test calls flushKeptRuns before
        // it reads, so a kept state can wait unwritten until the workspace flushes it or goes out
        // of scope.
        w.keepRun(run);
        for (int i = 0; i < 15; ++i) run.tick(false);
        run.togglePause();
        w.keepRun(run);
        return run.saved();  // the workspace's end writes what still waits
    }

    // A fixed start time lets startedMs and the kept forecast's start be compared exactly.
    static constexpr qint64 kStart = 1'797'152'400'000;
    TempDir dir;
    QString exam;
    QString memoryPath;
};

TEST_F(KeptRunWorkspace, ARunKeptAsItWentIsResumedAsItWasAndRecordedOnce) {
    const run::ExamRun::Saved saved = KeepARun();
    // This is a new workspace on the same memory file, standing in for a later start of the
    // program.
    workspace::ExamWorkspace w(memoryPath);
    ASSERT_TRUE(w.load(exam).ok());
    const workspace::KeptRunFound found = w.keptRun();
    ASSERT_EQ(found.step, workspace::KeptRunFound::Step::Resumable);
    EXPECT_EQ(found.run.state, saved);
    EXPECT_EQ(found.run.state.secondsLeft, 105);
    EXPECT_TRUE(found.run.state.paused);
    EXPECT_EQ(found.run.startedMs, kStart);
    EXPECT_EQ(found.run.kind, run::RunKind::Run);
    EXPECT_EQ(found.run.settings, (KeptRun::Settings{.mayShowAnswers = true}));
    // The path is kept in canonical form, so the folder is resolved the same way before the file
    // name is appended.
    EXPECT_EQ(found.run.examPath, QDir(dir.Folder()).canonicalPath() + QStringLiteral("/six.dat"));

    run::ExamRun run = w.resumeRun(found.run);
    EXPECT_EQ(run.saved(), saved);
    // The run was kept paused, so it is unpaused before it is finished and ended.
    run.togglePause();
    run.finish();
    const workspace::RunResults results = w.endRun(run, kStart + 60'000);
    EXPECT_FALSE(results.memoryFailure) << results.memoryFailure->toStdString();
    // After endRun has recorded the run, the kept row is gone, so the run cannot be resumed and
    // recorded a second time.
    EXPECT_EQ(w.keptRun().step, workspace::KeptRunFound::Step::None);

    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    ASSERT_TRUE(w.memory().recall(*w.exam(), perQuestion).ok());
    int asked = 0;
    for (const auto& m : perQuestion) asked += m ? m->seen : 0;
    // Four questions were drawn and each was asked once, so the seen counts add up to 4 of the
    // exam's six questions.
    EXPECT_EQ(asked, 4);

    // The forecast the first program kept at the run's start got its score,
    // question by question: the resumed run is counted.
    std::vector<memory::KeptForecast> kept;
    ASSERT_TRUE(w.memory().keptForecasts(QStringLiteral("Six"), kept).ok());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].startedMs, kStart);
    ASSERT_TRUE(kept[0].actual);
    // The kept forecast's actual score is the percent right, 100·rightCount/4; for example, 3
    // right gives 75.
    EXPECT_DOUBLE_EQ(*kept[0].actual, 100.0 * run.score().rightCount / 4);
    std::vector<memory::ScoredPrediction> scored;
    ASSERT_TRUE(w.memory().scoredPredictions(QStringLiteral("Six"), scored).ok());
    ASSERT_EQ(scored.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(scored[i].right, run.score().right[i]) << i;
}

TEST_F(KeptRunWorkspace, AnExamWhoseQuestionsChangedIsRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<exam::ExamRecord>&)> change;
        workspace::KeptRunFound::Step step;
    };
    // The expected steps show which edits count. Editing only an explanation still allows a
    // resume, while changing a question's text, the order of questions or their number gives
    // Changed.
    const Case cases[] = {
        {"unchanged", [](auto&) {}, workspace::KeptRunFound::Step::Resumable},
        {"an explanation edited",
         [](auto& qs) { qs[0].setField(exam::ExamField::Explanation, QStringLiteral("why")); },
         workspace::KeptRunFound::Step::Resumable},
        {"a question's text edited",
         [](auto& qs) { qs[5].setField(exam::ExamField::QText, QStringLiteral("other")); },
         workspace::KeptRunFound::Step::Changed},
        {"two questions swapped", [](auto& qs) { std::swap(qs[1], qs[2]); },
         workspace::KeptRunFound::Step::Changed},
        {"a question added", [](auto& qs) { qs.push_back(qs[0]); },
         workspace::KeptRunFound::Step::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The original bytes are read before each change and written back at the end of the case,
        // so every case starts from the same six questions. KeepARun replaces the kept row each
        // time.
        const QByteArray original = dir.ReadBytes(QStringLiteral("six.dat"));
        KeepARun();
        std::vector<exam::ExamRecord> questions = SixQuestions();
        c.change(questions);
        dir.WriteExam(QStringLiteral("six.dat"), MakeHeader({.name = QStringLiteral("Six")}),
                      questions);
        workspace::ExamWorkspace w(memoryPath);
        ASSERT_TRUE(w.load(exam).ok());
        EXPECT_EQ(w.keptRun().step, c.step);
        // Thrown away, nothing is left to find.
        w.discardKeptRun();
        EXPECT_EQ(w.keptRun().step, workspace::KeptRunFound::Step::None);
        dir.WriteBytes(QStringLiteral("six.dat"), original);
    }
}

TEST_F(KeptRunWorkspace, ClosingTheRunThrowsItAwayAndStartingAgainReplacesIt) {
    KeepARun();
    {
        workspace::ExamWorkspace w(memoryPath);
        ASSERT_TRUE(w.load(exam).ok());
        ASSERT_EQ(w.keptRun().step, workspace::KeptRunFound::Step::Resumable);
        run::ExamRun run = w.startRun({.questionsText = QStringLiteral("2"),
                                       .minutesText = QStringLiteral("1"),
                                       .nowMs = kStart + 1});
        w.keepRun(run);
        // The flush writes the new run's state before keptRun reads it. The two-question order
        // then shows that the new run replaced the four-question run kept earlier.
        w.flushKeptRuns();
        EXPECT_EQ(w.keptRun().run.state.order.size(), 2U);
        w.abandonRun();
        // A state handed in after the end is not kept.
        w.keepRun(run);
        EXPECT_EQ(w.keptRun().step, workspace::KeptRunFound::Step::None);
    }
}

// Because the memory path is a folder, the store cannot open. The run still ends and is scored,
// with a total of 2. The failure is reported in the first endRun's results only; the second loop
// expects no message.
TEST_F(KeptRunWorkspace, AMemoryThatCannotKeepTheRunIsToldOnceAndTheRunGoesOn) {
    // A folder where the memory file should be.
    ASSERT_TRUE(QDir().mkpath(memoryPath));
    workspace::ExamWorkspace w(memoryPath);
    ASSERT_TRUE(w.load(exam).ok());
    for (int told = 0; told < 2; ++told) {
        run::ExamRun run =
            w.startRun({.questionsText = QStringLiteral("2"), .minutesText = QStringLiteral("1")});
        w.keepRun(run);
        run.finish();
        const workspace::RunResults results = w.endRun(run, kStart);
        EXPECT_EQ(results.score.total, 2);
        if (told == 0) {
            ASSERT_TRUE(results.memoryFailure);
            EXPECT_TRUE(results.memoryFailure->contains(
                QStringLiteral("Cannot keep the unfinished run in the question memory ") +
                memoryPath + QStringLiteral(": ")))
                << results.memoryFailure->toStdString();
        } else {
            EXPECT_FALSE(results.memoryFailure);
        }
    }
}

}  // namespace
