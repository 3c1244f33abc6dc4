// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Records.h"
#include "Runs.h"
#include "TempDir.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/QuestionType.h"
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
    void RunAndEnd(workspace::RunKind kind, const char* answer, const char* questions = "4") {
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
    workspace::ExamWorkspace workspace_{dir_.path(QStringLiteral("progress.sqlite"))};
};

// A Run keeps its forecast at its start and its score at its end; Practice
// and a retake keep nothing, and a Run with nothing remembered has nothing to
// forecast from.
TEST_F(WorkspaceForecast, RunsKeepTheirForecastAndScore) {
    RunAndEnd(workspace::RunKind::Run, "A");
    EXPECT_TRUE(Kept().empty());
    RunAndEnd(workspace::RunKind::Practice, "B");
    EXPECT_TRUE(Kept().empty());
    RunAndEnd(workspace::RunKind::Run, "B");
    const std::vector<memory::KeptForecast> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].questions, 4);
    EXPECT_EQ(kept[0].startedMs, kNow);
    EXPECT_DOUBLE_EQ(kept[0].expected, 100.0);  // everything seen today: recall 1
    EXPECT_DOUBLE_EQ(kept[0].passChance, 1.0);
    ASSERT_TRUE(kept[0].actual);
    EXPECT_DOUBLE_EQ(*kept[0].actual, 0.0);
    EXPECT_FALSE(kept[0].passed);
}

TEST_F(WorkspaceForecast, RequestAndStatusOfTheLoadedExam) {
    workspace::ForecastRequest request = workspace_.forecastRequest(kNow);
    EXPECT_EQ(request.questions, 4);
    EXPECT_EQ(request.keys.size(), 6u);
    EXPECT_EQ(request.passMark, QStringLiteral("50"));
    EXPECT_TRUE(workspace::isQuickForecast(request));
    EXPECT_EQ(workspace::forecastStatus(request), QString());  // nothing remembered
    // Every question right today: the forecast is certain.
    RunAndEnd(workspace::RunKind::Run, "A", "6");
    EXPECT_EQ(workspace::forecastStatus(request),
              QStringLiteral("Forecast for today: 100 % expected (100–100 %), pass chance 100 %"));
    ASSERT_TRUE(workspace_.memory().setExamDate(QStringLiteral("Six"), QDate(2027, 1, 14)).ok());
    EXPECT_TRUE(workspace::forecastStatus(request).startsWith(
        QStringLiteral("Forecast for 14 Jan 2027: ")));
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
