// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSemaphore>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "ChildStep.h"
#include "Records.h"
#include "ReviewLogs.h"
#include "Runs.h"
#include "SimulatedReviews.h"
#include "TempDir.h"
#include "core/memory/FitMemory.h"
#include "core/memory/MemoryStore.h"
#include "core/workspace/ExamWorkspace.h"
#include "core/workspace/FitWorker.h"

namespace {

constexpr qint64 kNow = 1'790'000'000'000;

// The memory as the weights and states say it.
struct Memory {
    std::optional<memory::FittedWeights> fitted;
    memory::Recall states;
    friend bool operator==(const Memory&, const Memory&) = default;
};

class FitWorker : public ::testing::Test {
  protected:
    void SetUp() override {
        LogReviews(path, SimulatedReviews(UnlikeTheDefaults(), 400, 31));
        memory::Store store(path);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.useDefaultWeights(calendar).ok());
        std::vector<memory::Review> log;
        memory::Recall starts;
        ASSERT_TRUE(store.reviewLog(log, starts).ok());
        for (const memory::Review& r : log) {
            if (std::find(keys.begin(), keys.end(), r.key) == keys.end()) keys.push_back(r.key);
        }
    }

    Memory Read() const {
        Memory m;
        memory::Store store(path);
        const exam::Status opened = store.open(memory::Store::Access::ReadWrite);
        EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
        EXPECT_TRUE(store.fittedWeights(m.fitted).ok());
        EXPECT_TRUE(store.recall(keys, m.states).ok());
        return m;
    }

    TempDir dir;
    QString path = dir.Path(QStringLiteral("progress.sqlite"));
    base::Calendar calendar = base::Calendar::system();
    std::vector<memory::Key> keys;
};

// The program killed while the background fit works, or while it writes the
// weights it adopts: the memory opens afterwards with the old weights and the
// same states, never half of the new ones. (Killed while writing, the fit was
// one to adopt.)
TEST_F(FitWorker, AProgramKilledDuringAFitKeepsTheOldWeightsAndStates) {
    const Memory before = Read();
    ASSERT_FALSE(before.fitted);
    ASSERT_EQ(before.states.size(), keys.size());
    struct Cut {
        const char* where;
        int atStep;      // of the fit; 0 for none
        bool isWriting;  // while adoption writes the states
    };
    for (const Cut cut : {Cut{"in the fit", 40, false}, Cut{"while adopting", 0, true}}) {
        SCOPED_TRACE(cut.where);
        const ChildOutcome child = RunInChild([&](QByteArray&) {
            int steps = 0;
            workspace::FitWork work;
            work.onStep = [&steps, cut] {
                if (++steps == cut.atStep) kill(getpid(), SIGKILL);
            };
            if (cut.isWriting) {
                work.writeProbe = [](qsizetype written) {
                    if (written > 0) kill(getpid(), SIGKILL);
                };
            }
            workspace::FitWorker worker(path, calendar, std::move(work));
            worker.checkSchedule(kNow);
            worker.flush();
            return 1;  // never cut off
        });
        ASSERT_TRUE(child.finished);
        ASSERT_EQ(child.exitCode, -1) << "the child was not killed";
        // Killed inside the transaction, the child left its journal behind.
        EXPECT_EQ(QFileInfo::exists(path + QStringLiteral("-journal")), cut.isWriting);
        EXPECT_EQ(Read(), before);
    }
}

// The worker's end cancels the fit in hand: it stops at its next step, tells
// nothing, and writes nothing.
TEST_F(FitWorker, ItsEndAbandonsTheFitInHand) {
    const QByteArray before = dir.ReadBytes(QStringLiteral("progress.sqlite"));
    QSemaphore started;
    QSemaphore proceed;
    std::atomic<int> steps = 0;
    workspace::FitWork work;
    work.onStep = [&] {
        if (++steps == 1) {
            started.release();
            proceed.acquire();
        }
    };
    int told = 0;
    {
        workspace::FitWorker worker(path, calendar, std::move(work));
        QObject::connect(&worker, &workspace::FitWorker::taskDone, [&told] { ++told; });
        worker.fitNow(kNow);
        started.acquire();
        EXPECT_TRUE(worker.isBusy());
        worker.stop();
        proceed.release();
        worker.flush();
        EXPECT_FALSE(worker.isBusy());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), before);
}

// A run recorded once the log has grown enough starts the fit; the weights it
// adopts are in force for the workspace's memory once it tells of them. Put
// back to the defaults, they stay so however the log grows.
TEST_F(FitWorker, ARunRecordedFitsTheWeightsInTheBackground) {
    const QString examPath = dir.WriteExam(
        QStringLiteral("six.dat"), MakeHeader({.name = QStringLiteral("Six")}), SixQuestions());
    workspace::ExamWorkspace workspace(path);
    ASSERT_TRUE(workspace.load(examPath).ok());
    ASSERT_EQ(workspace.memory().scheduler().weights(), memory::Weights{});
    std::vector<workspace::FitDone> told;
    QObject::connect(&workspace.fits(), &workspace::FitWorker::taskDone,
                     [&told](const workspace::FitDone& done) { told.push_back(done); });

    const run::ExamRun run = AnsweredRun(*workspace.exam(), {0, 1}, {"A", "B"});
    workspace.endRun(run, kNow);
    workspace.fits().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].task, workspace::FitDone::Task::Automatic);
    ASSERT_EQ(told[0].report.end, memory::FitReport::End::Adopted);
    EXPECT_TRUE(told[0].isWeightsChanged);
    EXPECT_EQ(workspace.memory().scheduler().weights(), told[0].report.inForce);

    workspace.fits().useDefaultWeights();
    workspace.fits().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].status.ok()) << told[1].status.message().toStdString();
    EXPECT_EQ(workspace.memory().scheduler().weights(), memory::Weights{});
    EXPECT_FALSE(Read().fitted);

    LogReviews(path, SimulatedReviews(UnlikeTheDefaults(), 100, 5));
    workspace.endRun(run, kNow);
    workspace.fits().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].report.end, memory::FitReport::End::NotDue);
    EXPECT_FALSE(told[2].isWeightsChanged);
    EXPECT_EQ(workspace.memory().scheduler().weights(), memory::Weights{});
}

}  // namespace
