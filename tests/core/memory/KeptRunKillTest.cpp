// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "../../crash/KeepSteps.h"
#include "ChildProgram.h"
#include "Records.h"
#include "TempDir.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

const QString kChild = QStringLiteral(QUANDREL_BINARY_DIR "/tests/keep_child");
qint64 WritesOf(const ChildResult& r) {
    const QString last = r.lines.value(r.lines.size() - 1);
    return last.startsWith(QStringLiteral("writes ")) ? last.mid(7).toLongLong() : -1;
}

// The state of the kept run before its first step.
run::ExamRun::Saved StartOf(const run::ExamRun::Saved& any) {
    const auto n = static_cast<qsizetype>(any.order.size());
    return {any.numQuestionText,
            any.timeLimitText,
            any.order,
            QStringList(n, QString()),
            std::vector<bool>(any.order.size(), false),
            0,
            600,
            false};
}

// How often the memory says the exam's questions were asked.
int TimesAsked(workspace::ExamWorkspace& w) {
    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    EXPECT_TRUE(w.memory().recall(*w.exam(), perQuestion).ok());
    int asked = 0;
    for (const auto& m : perQuestion) asked += m ? m->seen : 0;
    return asked;
}

class KeptRunKill : public ::testing::Test {
  protected:
    void SetUp() override {
        exam = dir.WriteExam(QStringLiteral("six.dat"), MakeHeader({.name = QStringLiteral("Six")}),
                             SixQuestions());
        memoryPath = dir.Path(QStringLiteral("progress.sqlite"));
    }
    void RemoveMemory() {
        QFile::remove(memoryPath);
        QFile::remove(memoryPath + QStringLiteral("-journal"));
    }

    TempDir dir;
    QString exam;
    QString memoryPath;
};

// The child writes state after state and is killed at a write chosen at
// random among all the writes its steps make, so the kill falls anywhere in a
// write of the kept state, a torn write included. Each time, the memory holds
// a whole state: that of the last step the child saw written, or that of the
// step it was writing when the cut write was the one that commits it (the
// child dies before it can say so). Never a torn one, an older one or none.
TEST_F(KeptRunKill, AKillWhileKeepingLeavesTheLastWrittenState) {
    constexpr int kSteps = 12;
    const QString steps = QString::number(kSteps);
    const ChildResult whole =
        RunChild(kChild, {QStringLiteral("keep"), memoryPath, exam, steps, "0"});
    ASSERT_TRUE(whole.finished);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.exitCode, 0) << whole.lines.join(u' ').toStdString();
    const qint64 writes = WritesOf(whole);
    ASSERT_GT(writes, kSteps) << "the steps wrote nothing the child could see";
    {
        workspace::ExamWorkspace w(memoryPath);
        ASSERT_TRUE(w.load(exam).ok());
        const workspace::KeptRunFound found = w.keptRun();
        ASSERT_EQ(found.step, workspace::KeptRunFound::Step::Resumable);
        EXPECT_EQ(found.run.state, keepsteps::After(StartOf(found.run.state), kSteps));
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> cutAt(1, writes);
    constexpr int kRuns = 30;
    int committedAtTheCut = 0;
    for (int i = 0; i < kRuns; ++i) {
        const qint64 cut = cutAt(random);
        SCOPED_TRACE(testing::Message() << "cut at write " << cut << " of " << writes);
        const ChildResult r = RunChild(
            kChild, {QStringLiteral("keep"), memoryPath, exam, steps, QString::number(cut)});
        ASSERT_TRUE(r.finished);
        ASSERT_TRUE(r.killed) << "the cut never came";
        ASSERT_FALSE(r.lines.isEmpty());
        bool ok = false;
        const int written = r.lines.last().toInt(&ok);
        ASSERT_TRUE(ok);
        ASSERT_LT(written, kSteps);

        // The next start finds the run as the last whole write left it.
        workspace::ExamWorkspace w(memoryPath);
        ASSERT_TRUE(w.load(exam).ok());
        const workspace::KeptRunFound found = w.keptRun();
        ASSERT_EQ(found.step, workspace::KeptRunFound::Step::Resumable);
        const run::ExamRun::Saved start = StartOf(found.run.state);
        if (found.run.state == keepsteps::After(start, written + 1)) {
            ++committedAtTheCut;
        } else {
            EXPECT_EQ(found.run.state, keepsteps::After(start, written));
        }
    }
    // Most cuts fall before a write commits.
    EXPECT_LT(committedAtTheCut, kRuns / 2);
}

// The child ends its run and is killed at each write of recording it in turn:
// the run is never both recorded and there to resume, and never lost. Resumed
// and ended, it is recorded once.
TEST_F(KeptRunKill, AKillWhileRecordingLeavesTheRunToResumeOrRecordedOnce) {
    const ChildResult whole = RunChild(kChild, {QStringLiteral("end"), memoryPath, exam, "0"});
    ASSERT_TRUE(whole.finished);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.exitCode, 0);
    const qint64 writes = WritesOf(whole);
    ASSERT_GT(writes, 0);

    // Every cut, then no cut at all: killed after the recording.
    for (qint64 cut = 1; cut <= writes + 1; ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at write " << cut << " of " << writes);
        RemoveMemory();
        const ChildResult r = RunChild(kChild, {QStringLiteral("end"), memoryPath, exam,
                                                QString::number(cut > writes ? 0 : cut)});
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.killed, cut <= writes);

        workspace::ExamWorkspace w(memoryPath);
        ASSERT_TRUE(w.load(exam).ok());
        const workspace::KeptRunFound found = w.keptRun();
        const int asked = TimesAsked(w);
        if (cut > writes) {
            EXPECT_EQ(asked, 6);
            EXPECT_EQ(found.step, workspace::KeptRunFound::Step::None);
            continue;
        }
        // Killed inside the one transaction: nothing of it was recorded.
        ASSERT_EQ(asked, 0);
        ASSERT_EQ(found.step, workspace::KeptRunFound::Step::Resumable);
        run::ExamRun run = w.resumeRun(found.run);
        run.finish();
        EXPECT_FALSE(w.endRun(run, 1'797'152'600'000).memoryFailure);
        EXPECT_EQ(TimesAsked(w), 6);
        EXPECT_EQ(w.keptRun().step, workspace::KeptRunFound::Step::None);
    }
}

}  // namespace
