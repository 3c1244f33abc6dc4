// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFileInfo>
#include <optional>

#include "Records.h"
#include "Runs.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

constexpr qint64 kNow = 1'800'000'000'000;

const char* const kGift =
    "::One:: Two and two? {=four ~five}\n\n"
    "::Two:: The sky is blue. {T}\n\n"
    "::Three:: Name a router protocol. {=OSPF}\n";

// A workspace over a test folder, with its memory there too.
class Workspace : public ::testing::Test {
  protected:
    QString WriteExam(const QString& name, const QString& examName, int questions) {
        std::vector<exam::ExamRecord> records(static_cast<std::size_t>(questions),
                                              KeyedQuestion("TF", "T", "T"));
        return dir.WriteExam(name, MakeHeader({.name = examName, .pass = QStringLiteral("50")}),
                             records);
    }

    TempDir dir;
    workspace::ExamWorkspace workspace{dir.Path(QStringLiteral("progress.sqlite"))};
};

// Every way a load can end, each from a workspace that has an exam loaded: a
// refusal leaves that exam, in its place, as it was.
TEST_F(Workspace, LoadTakesAGoodFileAndRefusesEveryOtherLeavingTheLoadedExam) {
    ASSERT_TRUE(
        workspace.load(WriteExam(QStringLiteral("good.dat"), QStringLiteral("Good"), 4)).ok());
    const exam::Exam* const loaded = &*workspace.exam();

    const struct {
        const char* what;
        QString path;
        workspace::LoadResult::Step step;
        exam::Status::Code code;
    } cases[] = {
        {"blank path", QStringLiteral("   "), workspace::LoadResult::Step::NoFileChosen,
         exam::Status::Ok},
        {"empty file", dir.WriteBytes(QStringLiteral("empty.dat"), {}),
         workspace::LoadResult::Step::Refused, exam::Status::Damaged},
        {"torn record",
         dir.WriteBytes(QStringLiteral("torn.dat"), QByteArray(exam::ExamRecord::kSize + 5, ' ')),
         workspace::LoadResult::Step::Refused, exam::Status::Damaged},
        {"missing file", dir.Path(QStringLiteral("gone.dat")), workspace::LoadResult::Step::Refused,
         exam::Status::IoError},
        {"too many questions",
         dir.WriteSized(QStringLiteral("huge.dat"), qint64{exam::ExamRecord::kSize} * (32768 + 2)),
         workspace::LoadResult::Step::Refused, exam::Status::TooManyQuestions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const workspace::LoadResult result = workspace.load(c.path);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(result.status.code, c.code);
        ASSERT_TRUE(workspace.exam());
        EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Good"));
        EXPECT_EQ(workspace.exam()->size(), 4);
        EXPECT_EQ(&*workspace.exam(), loaded);
    }

    // A second exam takes the first one's place, every question and header field.
    ASSERT_TRUE(
        workspace.load(WriteExam(QStringLiteral("two.dat"), QStringLiteral("Two"), 2)).ok());
    EXPECT_EQ(&*workspace.exam(), loaded);
    EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Two"));
    EXPECT_EQ(workspace.exam()->size(), 2);
    EXPECT_EQ(workspace.exam()->file, dir.Path(QStringLiteral("two.dat")));
}

TEST_F(Workspace, AnExamWithoutANameCountsAsNone) {
    EXPECT_FALSE(workspace.hasExam());
    ASSERT_TRUE(workspace.load(WriteExam(QStringLiteral("blank.dat"), QString(), 2)).ok());
    EXPECT_TRUE(workspace.exam());
    EXPECT_FALSE(workspace.hasExam());
    EXPECT_EQ(workspace.checkRun(QStringLiteral("1"), QStringLiteral("10")),
              run::RunRefusal::NoExam);
    ASSERT_TRUE(
        workspace.load(WriteExam(QStringLiteral("nets.dat"), QStringLiteral("Nets"), 2)).ok());
    EXPECT_TRUE(workspace.hasExam());
    EXPECT_EQ(workspace.checkRun(QStringLiteral("3"), QStringLiteral("10")),
              run::RunRefusal::BadNumber);
    EXPECT_EQ(workspace.checkRun(QStringLiteral("2"), QStringLiteral("10")), run::RunRefusal::None);
}

// New stages an exam the properties window fills in. Stopped, it leaves no
// trace; saved, its questions are written and it becomes the loaded exam; a
// failed write leaves the loaded exam.
TEST_F(Workspace, NewIsStagedAndCommittedOrUndone) {
    const QString old = WriteExam(QStringLiteral("old.dat"), QStringLiteral("Old"), 3);
    ASSERT_TRUE(workspace.load(old).ok());
    const QString fresh = dir.Path(QStringLiteral("fresh.dat"));

    struct Case {
        const char* what;
        QString path;
        bool saved;
        bool written;  // whether the new exam ends up loaded
    };
    const Case cases[] = {
        {"stopped", fresh, false, false},
        {"its folder is gone", dir.Path(QStringLiteral("gone/fresh.dat")), true, false},
        {"saved", fresh, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const exam::Exam& staged = workspace.beginNew(c.path);
        EXPECT_TRUE(workspace.isStaging());
        EXPECT_EQ(workspace.exam()->file, old);
        EXPECT_EQ(staged.size(), 1);
        // Saved, the properties window has saved the header; where the folder
        // is gone it could not, and the questions cannot be written either.
        if (c.saved) {
            const exam::Status header =
                workspace.saveHeader(MakeHeader({.name = QStringLiteral("Fresh")}));
            EXPECT_EQ(header.ok(), c.written);
        }

        const exam::Status s = workspace.finishNew(c.saved);
        EXPECT_FALSE(workspace.isStaging());
        EXPECT_EQ(s.ok(), !c.saved || c.written);
        EXPECT_EQ(workspace.exam()->file, c.written ? c.path : old);
        EXPECT_EQ(workspace.exam()->header().name,
                  c.written ? QStringLiteral("Fresh") : QStringLiteral("Old"));
        EXPECT_EQ(QFileInfo(c.path).size(), c.written ? 2 * exam::ExamRecord::kSize : 0);
    }
    // A second finish has nothing to commit.
    EXPECT_TRUE(workspace.finishNew(true).ok());
    EXPECT_EQ(workspace.exam()->file, fresh);
}

// Import reads the bank, stages the exam with the import's default header,
// and writes and loads it only once its properties are saved.
TEST_F(Workspace, ImportIsStagedThenWrittenAndLoadedOnlyWhenSaved) {
    const QString bank = dir.WriteBytes(QStringLiteral("routing.gift"), kGift);
    const QString target = dir.Path(QStringLiteral("routing.dat"));
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "stopped");
        interchange::BankImport read = workspace::ExamWorkspace::readBank(bank, std::nullopt);
        ASSERT_TRUE(read.status.ok());
        ASSERT_EQ(read.format, interchange::Format::Gift);
        ASSERT_EQ(read.imported.imported, 3);

        ASSERT_TRUE(workspace.stageImport(bank, target, std::move(read.imported)).ok());
        EXPECT_TRUE(workspace.isStaging());
        exam::ExamRecord header;
        ASSERT_TRUE(workspace.readHeader(header).ok());
        EXPECT_EQ(exam::ExamHeader::of(header).name, QStringLiteral("routing"));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(workspace.exam());

        header.setField(exam::header::kName, QStringLiteral("Routing"));
        ASSERT_TRUE(workspace.saveHeader(header).ok());
        const workspace::ImportCommit commit = workspace.finishImport(saved);
        EXPECT_FALSE(workspace.isStaging());
        EXPECT_EQ(commit.saved, saved);
        EXPECT_EQ(QFileInfo::exists(target), saved);
        EXPECT_EQ(workspace.exam().has_value(), saved);
    }
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, target);
    EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Routing"));
    EXPECT_EQ(workspace.exam()->size(), 3);
}

TEST_F(Workspace, AnImportThatCannotBeWrittenReportsWhyAndLeavesTheLoadedExam) {
    const QString old = WriteExam(QStringLiteral("old.dat"), QStringLiteral("Old"), 2);
    ASSERT_TRUE(workspace.load(old).ok());
    const QString bank = dir.WriteBytes(QStringLiteral("routing.gift"), kGift);
    const QString target = dir.Path(QStringLiteral("gone/routing.dat"));
    interchange::BankImport read = workspace::ExamWorkspace::readBank(bank, std::nullopt);
    ASSERT_TRUE(workspace.stageImport(bank, target, std::move(read.imported)).ok());

    const workspace::ImportCommit commit = workspace.finishImport(true);
    EXPECT_EQ(commit.written.code, exam::Status::IoError);
    EXPECT_EQ(commit.written.path, target);
    EXPECT_EQ(workspace.exam()->file, old);
    EXPECT_FALSE(workspace.isStaging());
}

// The workspace draws each kind of run over the loaded exam, and the scored
// run is remembered: a Practice run then asks the question missed first.
TEST_F(Workspace, RunsAreDrawnFromTheLoadedExamAndRecordedWhenScored) {
    ASSERT_TRUE(workspace
                    .load(dir.WriteExam(
                        QStringLiteral("six.dat"),
                        MakeHeader({.name = QStringLiteral("Six"), .pass = QStringLiteral("50")}),
                        SixQuestions()))
                    .ok());
    const exam::Exam& exam = *workspace.exam();

    run::ExamRun run = workspace.startRun(
        {.questionsText = QStringLiteral("6"), .minutesText = QStringLiteral("10"), .nowMs = kNow});
    EXPECT_EQ(&run.exam(), &exam);
    ASSERT_EQ(run.count(), 6);
    EXPECT_EQ(run.secondsLeft(), 600);
    // Every question right but the one at position 0.
    for (qint32 p = 1; p < run.count(); ++p) {
        run.jump(p);
        run.answer(exam::answer::decode(exam::QuestionType::MultipleChoice, QStringLiteral("A")));
    }
    run.finish();
    const qint32 missed = run.questionIndex(0);

    const workspace::RunResults results = workspace.endRun(run, kNow);
    EXPECT_EQ(results.score.rightCount, 5);
    EXPECT_TRUE(results.score.passed);
    EXPECT_EQ(results.score.wrongQuestions, std::vector<qint32>{missed});
    EXPECT_FALSE(results.memoryFailure);

    // A day on, the missed question is due and the others not yet.
    const qint64 nextDay = kNow + memory::kDayMs;
    run::ExamRun practice = workspace.startRun({.kind = run::RunKind::Practice,
                                                .questionsText = QStringLiteral("1"),
                                                .minutesText = QStringLiteral("10"),
                                                .nowMs = nextDay});
    ASSERT_EQ(practice.count(), 1);
    EXPECT_EQ(practice.questionIndex(0), missed);
    practice.finish();
    workspace.endRun(practice, nextDay);
    // The review log notes each run's kind.
    {
        memory::Store store(dir.Path(QStringLiteral("progress.sqlite")));
        ASSERT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        std::vector<memory::Review> reviews;
        const memory::Key key = memory::keysOf(exam)[static_cast<std::size_t>(missed)];
        ASSERT_TRUE(store.reviews({key}, reviews).ok());
        // And what the chance of a guess at the question depends on.
        const memory::GuessBasis basis =
            memory::guessBasisOf(exam.questions[static_cast<std::size_t>(missed)]);
        const std::vector<memory::Review> expected = {
            {key, kNow, false, run::RunKind::Run, basis},
            {key, nextDay, false, run::RunKind::Practice, basis},
        };
        EXPECT_EQ(reviews, expected);
    }

    const run::ExamRun retake = workspace.startRun(
        {.kind = run::RunKind::RetakeWrong, .retake = results.score.retake, .nowMs = kNow});
    EXPECT_EQ(retake.drawOrder(), std::vector<qint32>{missed});
    EXPECT_EQ(retake.secondsLeft(), results.score.retake.minutes * 60);
}

// A memory that cannot be used never stops a run: the run is scored, and the
// failure is handed out once for the results window to tell.
TEST_F(Workspace, AFailingMemoryScoresTheRunAndTellsItsFailureOnce) {
    const QString broken = dir.WriteBytes(QStringLiteral("broken.sqlite"), QByteArray(2048, 'x'));
    workspace::ExamWorkspace failing(broken);
    ASSERT_TRUE(
        failing.load(WriteExam(QStringLiteral("nets.dat"), QStringLiteral("Nets"), 2)).ok());

    // Practice without a memory to read draws as Run does.
    const run::ExamRun practice = failing.startRun({.kind = run::RunKind::Practice,
                                                    .questionsText = QStringLiteral("2"),
                                                    .minutesText = QStringLiteral("5"),
                                                    .nowMs = kNow});
    EXPECT_EQ(practice.count(), 2);

    const run::ExamRun run = AnsweredRun(*failing.exam(), {0, 1}, {"T", "F"});
    const workspace::RunResults first = failing.endRun(run, kNow);
    EXPECT_EQ(first.score.rightCount, 1);
    ASSERT_TRUE(first.memoryFailure);
    EXPECT_TRUE(first.memoryFailure->contains(broken)) << first.memoryFailure->toStdString();
    const workspace::RunResults second = failing.endRun(run, kNow);
    EXPECT_EQ(second.score.rightCount, 1);
    EXPECT_FALSE(second.memoryFailure);
}

}  // namespace
