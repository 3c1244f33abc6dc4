// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ReviewLogs.h"
#include "SimulatedReviews.h"
#include "TempDir.h"
#include "core/base/Calendar.h"
#include "core/memory/FitMemory.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/RebuildStates.h"

namespace {

using memory::FitReport;
using memory::FitSchedule;

// The log grows, or the student stops the fit: is a fit due?
TEST(FitSchedule, AFitIsDueOnceTheLogHasGrownByAFifthOrBy200Reviews) {
    // Each case pairs a log size with the schedule noted at the last fit; a schedule whose second
    // field is false, as in "stopped by the student", is never due, however large the log.
    struct Case {
        const char* what;
        qint32 reviews;
        FitSchedule schedule;
        bool isDue;
    };
    // Worked thresholds: after a fit at 900 reviews a fifth is 180, so 1080 is due and 1079 is
    // not; after one at 3000 a fifth would be 600, but 200 more reviews is enough, so 3200 is due.
    // A log that has shrunk below the noted count (300 against 400) is not due.
    const Case cases[] = {
        {"too few reviews for ten questions answered on two days", 19, {0, true}, false},
        {"the first fit", 20, {0, true}, true},
        {"grown by a fifth after a fit too few to judge", 24, {20, true}, true},
        {"grown by a tenth, 100 reviews", 1000, {900, true}, false},
        {"grown by just under a fifth", 1079, {900, true}, false},
        {"grown by a fifth", 1080, {900, true}, true},
        {"grown by 199 reviews, a fifteenth", 3199, {3000, true}, false},
        {"grown by 200 reviews", 3200, {3000, true}, true},
        {"stopped by the student", 5000, {0, false}, false},
        {"shrunk since, questions forgotten", 300, {400, true}, false},
    };
    for (const Case& c : cases) {
        // The case text is printed on failure, so a broken row can be found by name.
        EXPECT_EQ(memory::isFitDue(c.reviews, c.schedule), c.isDue) << c.what;
    }
}

// Each test gets its own temporary directory holding progress.sqlite, and a fixed clock, so the
// file's bytes and stored times can be compared exactly.
class FitMemory : public ::testing::Test {
  protected:
    // Logs `reviews` and works every state out with the default weights, as
    // the runs that logged them would have.
    void Log(const std::vector<memory::fit::TrainingReview>& reviews) {
        // The reviews are written first; opening the store and putting the default weights in
        // force then rebuilds every state from them, the starting point each fit is measured
        // against.
        LogReviews(path, reviews);
        memory::Store store(path);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.useDefaultWeights(calendar).ok());
    }

    memory::FitRequest Request(bool isAutomatic) const {
        // nowMs is pinned to kNow so the fit time the store keeps can be checked for equality.
        return {.memoryPath = path,
                .calendar = calendar,
                .nowMs = kNow,
                .isAutomatic = isAutomatic,
                .notesFit = true};
    }

    FitSchedule ScheduleKept() const {
        memory::Store store(path);
        // Starts at -1 so a read that leaves the schedule untouched matches no schedule a test
        // expects.
        FitSchedule schedule{-1, false};
        EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        EXPECT_TRUE(memory::fitSchedule(store, schedule).ok());
        return schedule;
    }

    static constexpr qint64 kNow = 1'790'000'000'000;
    TempDir dir;
    // Initialised from dir, so dir must stay declared above it; members are built in declaration
    // order.
    QString path = dir.Path(QStringLiteral("progress.sqlite"));
    base::Calendar calendar = base::Calendar::system();
};

// The automatic fit adopts weights that forecast better, rebuilding every
// state with them, and notes the fit; until the log grows again it does
// nothing. Putting the defaults back rebuilds the states with them.
TEST_F(FitMemory, AnAutomaticFitAdoptsBetterWeightsAndThenWaitsForTheLogToGrow) {
    // The log is simulated with weights unlike the defaults, so a fit has room to forecast better.
    Log(SimulatedReviews(UnlikeTheDefaults(), 400, 31));
    const std::vector<memory::fit::TrainingReview> training = TrainingOf(path);
    // Guards the premise: with fewer than kFewestReviewsToFit reviews no fit would be tried and
    // the test would prove nothing.
    ASSERT_GE(training.size(), static_cast<std::size_t>(memory::kFewestReviewsToFit));

    FitReport report;
    // An automatic fit on a store with no schedule noted yet is due, so it runs to the end.
    const exam::Status fitted = memory::fitMemory(Request(true), report);
    ASSERT_TRUE(fitted.ok()) << fitted.message().toStdString();
    ASSERT_EQ(report.end, FitReport::End::Adopted);
    EXPECT_EQ(report.reviews, static_cast<qint32>(training.size()));
    EXPECT_TRUE(report.isEvaluated);
    EXPECT_EQ(report.inForce, report.result.weights);
    EXPECT_NE(report.inForce, memory::Weights{});
    // The schedule notes the review count the fit saw, which is what isFitDue compares against
    // next time.
    EXPECT_EQ(ScheduleKept(), (FitSchedule{report.reviews, true}));

    std::vector<memory::Review> log;
    memory::Recall starts;
    std::vector<memory::Key> keys;
    {
        memory::Store store(path);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        std::optional<memory::FittedWeights> kept;
        ASSERT_TRUE(store.fittedWeights(kept).ok());
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->weights, report.inForce);
        EXPECT_EQ(kept->fittedMs, kNow);
        EXPECT_EQ(kept->reviews, report.reviews);
        EXPECT_EQ(kept->after, (memory::HeldOutScore{report.result.fitted.logLoss,
                                                     report.result.fitted.rmseBins}));
        ASSERT_TRUE(store.reviewLog(log, starts).ok());
        for (const memory::Review& r : log) keys.push_back(r.key);
        memory::Recall states;
        ASSERT_TRUE(store.recall(keys, states).ok());
        // Each stored state must equal a fresh rebuild of the whole log under the adopted weights,
        // so adoption cannot leave states made with the old ones.
        EXPECT_EQ(states,
                  memory::rebuildStates(log, starts, memory::Scheduler(calendar, report.inForce)));
    }

    // The file's bytes are kept so the second run can be shown to write nothing at all.
    const QByteArray before = dir.ReadBytes(QStringLiteral("progress.sqlite"));
    FitReport again;
    ASSERT_TRUE(memory::fitMemory(Request(true), again).ok());
    EXPECT_EQ(again.end, FitReport::End::NotDue);
    EXPECT_EQ(again.inForce, report.inForce);
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), before);

    // Putting the defaults back must drop the fitted weights and rebuild the states with the
    // defaults.
    memory::Store store(path);
    ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.useDefaultWeights(calendar).ok());
    std::optional<memory::FittedWeights> kept;
    ASSERT_TRUE(store.fittedWeights(kept).ok());
    EXPECT_FALSE(kept);
    memory::Recall states;
    ASSERT_TRUE(store.recall(keys, states).ok());
    EXPECT_EQ(states,
              memory::rebuildStates(log, starts, memory::Scheduler(calendar, memory::Weights{})));
}

// A fit that does not forecast better keeps the weights in force, and is
// noted all the same: the next waits for the log to grow.
TEST_F(FitMemory, AFitNoBetterKeepsTheWeightsAndIsNoted) {
    // Reviews simulated from the default weights themselves leave a fit nothing to gain, so the
    // weights in force stay.
    Log(SimulatedReviews(memory::Weights{}, 20, 7));
    const QByteArray states = dir.ReadBytes(QStringLiteral("progress.sqlite"));
    FitReport report;
    ASSERT_TRUE(memory::fitMemory(Request(false), report).ok());
    EXPECT_EQ(report.end, FitReport::End::Kept);
    EXPECT_EQ(report.inForce, memory::Weights{});
    // Even a kept fit notes the schedule, so the next automatic fit waits for the log to grow.
    EXPECT_EQ(ScheduleKept(), (FitSchedule{report.reviews, true}));
    memory::Store store(path);
    ASSERT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
    std::optional<memory::FittedWeights> kept;
    ASSERT_TRUE(store.fittedWeights(kept).ok());
    EXPECT_FALSE(kept);
}

// The reason a fit gives: too few answers to judge, counted from a real log;
// the log losses of each verdict, in the numbers of the language.
TEST_F(FitMemory, AFitTellsWhyItWasAdoptedOrNot) {
    std::vector<memory::fit::TrainingReview> reviews;
    // Five questions, each answered 21 times every other day, from 60 days before kNow (day 0) to
    // 20 days before (day 20): 105 reviews. The first key byte is the question number.
    for (int q = 0; q < 5; ++q) {
        for (int day = 0; day < 21; ++day) {
            QByteArray key(32, '\0');
            key[0] = static_cast<char>(q);
            const qint64 at = kNow - (60 - 2 * day) * memory::kDayMs;
            // The fourth field is false on every third day (0, 3, 6 ...).
            reviews.push_back({key, at, 0, day % 3 != 0, 0.25});
        }
    }
    Log(reviews);
    FitReport few;
    ASSERT_TRUE(memory::fitMemory(Request(false), few).ok());
    EXPECT_EQ(few.end, FitReport::End::Kept);
    // Too few answers to judge means the held-out comparison never ran.
    EXPECT_FALSE(few.isEvaluated);
    EXPECT_EQ(memory::reasonOf(few, QLocale::c()),
              QStringLiteral("too few answers to judge: 105 answers of 5 questions"));

    // Builds reports by hand, without fitting, so that only the wording of reasonOf is tested.
    const auto judged = [](FitReport::End end, memory::fit::Verdict verdict) {
        FitReport report;
        report.end = end;
        report.result.verdict = verdict;
        // Two decimals in the reason: 0.3412 reads 0.34 and 0.5067 reads 0.51.
        report.result.fitted.logLoss = 0.3412;
        report.result.inForce.logLoss = 0.5067;
        return report;
    };
    using memory::fit::Verdict;
    const struct {
        FitReport report;
        const char* reason;
    } cases[] = {
        {judged(FitReport::End::Kept, Verdict::NotBetter),
         "not better: log loss 0.34 against 0.51"},
        {judged(FitReport::End::Kept, Verdict::NotClearlyBetter),
         "not clearly better: log loss 0.34 against 0.51"},
        {judged(FitReport::End::Adopted, Verdict::Better), "better: log loss 0.34 against 0.51"},
        {judged(FitReport::End::NotDue, Verdict::TooFew), ""},
        {judged(FitReport::End::Cancelled, Verdict::Better), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(memory::reasonOf(c.report, QLocale::c()), QString::fromUtf8(c.reason));
    }
    // German numbers; the words stay English until the translation has them.
    EXPECT_EQ(memory::reasonOf(cases[2].report, QLocale(QLocale::German)),
              QStringLiteral("better: log loss 0,34 against 0,51"));
}

// Cancelled, a fit ends at its next step and writes nothing; a memory that
// cannot be read is told.
TEST_F(FitMemory, ACancelledFitWritesNothingAndAFailureIsTold) {
    Log(SimulatedReviews(UnlikeTheDefaults(), 100, 3));
    const QByteArray before = dir.ReadBytes(QStringLiteral("progress.sqlite"));
    // The cancel check counts its calls and answers true on the third; the fit must stop at that
    // call, which leaves steps at exactly 3.
    int steps = 0;
    memory::FitRequest request = Request(false);
    request.isCancelled = [&steps] { return ++steps >= 3; };
    FitReport report;
    ASSERT_TRUE(memory::fitMemory(request, report).ok());
    EXPECT_EQ(report.end, FitReport::End::Cancelled);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(report.inForce, memory::Weights{});
    // A cancelled fit leaves the file byte for byte as it was, weights and states alike.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), before);

    // 2048 bytes of '!' are not a database the store can read; the failure must name the path and
    // leave the file untouched.
    request.memoryPath = dir.WriteBytes(QStringLiteral("damaged.sqlite"), QByteArray(2048, '!'));
    const exam::Status damaged = memory::fitMemory(request, report);
    EXPECT_FALSE(damaged.ok());
    EXPECT_TRUE(damaged.message().contains(request.memoryPath)) << damaged.message().toStdString();
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("damaged.sqlite")), QByteArray(2048, '!'));
}

}  // namespace
