// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Records.h"
#include "Runs.h"
#include "TempDir.h"
#include "TopicPaths.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/QuestionType.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

constexpr qint64 kNow = 1'797'152'400'000;  // 2026-12-13 09:00 UTC

class WorkspaceForecast : public ::testing::Test {
  protected:
    void SetUp() override {
        workspace_.open(MakeExam(dir_.Folder(),
                                 {.name = QStringLiteral("Six"),
                                  .pass = QStringLiteral("50"),
                                  .questionsOnExam = QStringLiteral("4")},
                                 SixQuestions()));
    }

    // Starts a run of `kind` over four questions and ends it with every
    // question answered `answer` ("A" is right).
    void RunAndEnd(run::RunKind kind, const char* answer, const char* questions = "4") {
        workspace::RunRequest request{.kind = kind,
                                      .questionsText = QString::fromLatin1(questions),
                                      .minutesText = QStringLiteral("10"),
                                      .nowMs = kNow};
        run::ExamRun run = workspace_.startRun(request);
        for (qint32 p = 0; p < run.count(); ++p) {
            run.jump(p);
            run.answer(exam::answer::decode(questionTypeOf(run.currentQuestion()),
                                            QString::fromLatin1(answer)));
        }
        run.finish();
        workspace_.endRun(run, kNow);
    }

    std::vector<memory::KeptForecast> Kept() {
        std::vector<memory::KeptForecast> kept;
        EXPECT_TRUE(workspace_.memory().keptForecasts(QStringLiteral("Six"), kept).ok());
        return kept;
    }

    TempDir dir_;
    workspace::ExamWorkspace workspace_{dir_.Path(QStringLiteral("progress.sqlite"))};
};

// Every Run keeps its forecast at its start, with each question's, and its
// score at its end, the first Run too (nothing remembered: the prior's);
// Practice and a retake keep nothing.
TEST_F(WorkspaceForecast, RunsKeepTheirForecastAndScore) {
    RunAndEnd(run::RunKind::Run, "A");
    ASSERT_EQ(Kept().size(), 1u);
    RunAndEnd(run::RunKind::Practice, "B");
    ASSERT_EQ(Kept().size(), 1u);
    RunAndEnd(run::RunKind::Run, "B");
    const std::vector<memory::KeptForecast> kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].questions, 4);
    EXPECT_DOUBLE_EQ(kept[0].expected, 50.0);         // the even prior: nothing seen yet
    EXPECT_DOUBLE_EQ(kept[0].passChance, 11.0 / 16);  // 2 or more of 4 coin flips
    EXPECT_DOUBLE_EQ(kept[0].actual.value_or(-1), 100.0);
    EXPECT_TRUE(kept[0].passed);
    EXPECT_EQ(kept[1].questions, 4);
    EXPECT_EQ(kept[1].startedMs, kNow);
    EXPECT_DOUBLE_EQ(kept[1].expected, 100.0);  // seen this very moment: recall 1
    EXPECT_DOUBLE_EQ(kept[1].passChance, 1.0);
    EXPECT_DOUBLE_EQ(kept[1].actual.value_or(-1), 0.0);
    EXPECT_FALSE(kept[1].passed);

    std::vector<memory::ScoredPrediction> scored;
    ASSERT_TRUE(workspace_.memory().scoredPredictions(QStringLiteral("Six"), scored).ok());
    ASSERT_EQ(scored.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(scored[i].predicted, 0.5);
        EXPECT_DOUBLE_EQ(scored[i].prior, 0.5);
        EXPECT_TRUE(scored[i].right);
        EXPECT_DOUBLE_EQ(scored[4 + i].predicted, 1.0);
        EXPECT_FALSE(scored[4 + i].right);
    }
}

TEST_F(WorkspaceForecast, RequestAndStatusOfTheLoadedExam) {
    workspace::ForecastRequest request = workspace_.forecastRequest(kNow);
    EXPECT_EQ(request.questions, 4);
    EXPECT_EQ(request.keys.size(), 6u);
    EXPECT_EQ(request.passMark, QStringLiteral("50"));
    EXPECT_TRUE(workspace::isQuickForecast(request));
    // Nothing remembered: four coin flips, two of which pass.
    EXPECT_EQ(workspace::forecastStatus(request),
              QStringLiteral("Forecast for today: 50 % expected (25–75 %), pass chance 69 %"));
    // Every question right today: the forecast is certain.
    RunAndEnd(run::RunKind::Run, "A", "6");
    EXPECT_EQ(workspace::forecastStatus(request),
              QStringLiteral("Forecast for today: 100 % expected (100–100 %), pass chance 100 %"));
    ASSERT_TRUE(workspace_.memory().setExamDate(QStringLiteral("Six"), QDate(2027, 1, 14)).ok());
    EXPECT_TRUE(workspace::forecastStatus(request).startsWith(
        QStringLiteral("Forecast for 14 Jan 2027: ")));
    // The time of day shows only when it is not the usual 09:00.
    ASSERT_TRUE(workspace_.memory()
                    .setExamDate(QStringLiteral("Six"), QDate(2027, 1, 14), QTime(14, 30))
                    .ok());
    EXPECT_TRUE(workspace::forecastStatus(request).startsWith(
        QStringLiteral("Forecast for 14 Jan 2027 14:30: ")));
}

// On the exam's day the forecast is for its time of day; once that has
// passed, for now. Right after a run, an exam late that day has faded.
TEST_F(WorkspaceForecast, OnTheExamDayTheExamsTimeThenNow) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    RunAndEnd(run::RunKind::Run, "A", "6");
    const qint64 examMoment = QDateTime(today, QTime(23, 0)).toMSecsSinceEpoch();
    ASSERT_GT(examMoment, kNow + 3'600'000);
    ASSERT_TRUE(workspace_.memory().setExamDate(QStringLiteral("Six"), today, QTime(23, 0)).ok());
    const auto expectedAt = [&](qint64 nowMs) {
        workspace::ExamForecast f;
        const exam::Status read =
            workspace::forecastFromMemory(workspace_.forecastRequest(nowMs), f);
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        return read.ok() ? f.figures.expected : -1.0;
    };
    const double atExam = expectedAt(kNow);
    EXPECT_LT(atExam, 99.0);
    EXPECT_DOUBLE_EQ(expectedAt(examMoment - 60'000), atExam);
    EXPECT_LT(expectedAt(examMoment + 3'600'000), atExam);
}

// A blueprint in force draws the run: its Per runs' sum of questions, its
// At leasts cutting the pass chance the status bar shows.
TEST_F(WorkspaceForecast, TheBlueprintDrawsTheRunForecast) {
    std::vector<memory::Key> keys = memory::keysOf(*workspace_.exam());
    dir_.WriteBytes(
        QStringLiteral("exam.topics"),
        topics::format(keys, {Path("A"), Path("A"), Path("B"), Path("B"), Path("B"), {}},
                       {{1, 1, Path("A")}, {2, std::nullopt, Path("B")}}));
    workspace_.open(*workspace_.exam());
    const workspace::ForecastRequest request = workspace_.forecastRequest(kNow);
    EXPECT_EQ(request.questions, 3);
    ASSERT_EQ(request.parts.size(), 2u);
    EXPECT_TRUE(workspace::isQuickForecast(request));
    // Three coin flips: two right pass at 50 %, the one of A among them.
    EXPECT_EQ(workspace::forecastStatus(request).toStdString(),
              "Forecast for today: 50 % expected (0–100 %), pass chance 38 %");
    workspace::ExamForecast f;
    ASSERT_TRUE(workspace::forecastFromMemory(request, f).ok());
    EXPECT_DOUBLE_EQ(f.figures.passChance, 0.375);
    ASSERT_EQ(f.parts.size(), 2u);
    EXPECT_EQ(f.parts[0].node, Path("A"));
    EXPECT_DOUBLE_EQ(f.parts[0].atLeastChance.value_or(-1), 0.5);
    EXPECT_DOUBLE_EQ(f.parts[1].expectedLost, 1.0);
    EXPECT_FALSE(f.parts[1].atLeastChance);

    // The Run it draws keeps that forecast, not a uniform draw's (1/2 for
    // two or more right of three coin flips).
    RunAndEnd(run::RunKind::Run, "A");
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].questions, 3);
    EXPECT_DOUBLE_EQ(Kept()[0].passChance, 0.375);

    // A blueprint that cannot stand leaves the uniform run of the header's 4.
    dir_.WriteBytes(
        QStringLiteral("exam.topics"),
        topics::format(keys, {Path("A"), Path("A"), Path("B"), Path("B"), Path("B"), {}},
                       {{3, std::nullopt, Path("A")}}));
    workspace_.open(*workspace_.exam());
    EXPECT_EQ(workspace_.forecastRequest(kNow).questions, 4);
    EXPECT_TRUE(workspace_.forecastRequest(kNow).parts.empty());
}

TEST(QuestionsPerRun, WithinOneAndTheExamsCount) {
    const struct {
        const char* asked;
        qint32 questions;
    } cases[] = {{"4", 4}, {"0", 1}, {"", 1}, {"99", 6}, {"2.5", 2}};
    for (const auto& c : cases) {
        const exam::Exam exam = MakeExam(
            QString(),
            {.name = QStringLiteral("Six"), .questionsOnExam = QString::fromLatin1(c.asked)},
            SixQuestions());
        EXPECT_EQ(workspace::questionsPerRun(exam), c.questions) << c.asked;
    }
}

}  // namespace
