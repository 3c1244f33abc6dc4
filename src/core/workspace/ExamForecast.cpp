// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/ExamForecast.h"

#include <QDateTime>
#include <algorithm>
#include <utility>

#include "core/exam/TextRules.h"
#include "core/forecast/Recall.h"
#include "core/memory/ExamDates.h"
#include "core/memory/Guessing.h"
#include "core/memory/MemoryStore.h"

namespace workspace {
namespace {

// Reading the memory of this many questions and working out one exact
// forecast stay well under 50 ms.
constexpr qsizetype kQuickQuestions = 4096;

}  // namespace

// The exam's stated count is parsed as a number, truncated and held between min(1, count) and
// count: with 35 questions, "50" gives 35 and "0" gives 1, while an exam without questions gives
// 0.
qint32 questionsPerRun(const exam::Exam& exam) {
    const double asked = exam::text::numericValue(exam.header().questionsOnExam);
    const auto count = static_cast<qint32>(exam.questions.size());
    return std::clamp(static_cast<qint32>(asked), std::min(1, count), count);
}

ForecastRequest forecastRequest(const exam::Exam& exam, std::vector<memory::Key> keys,
                                QString memoryPath, qint64 nowMs,
                                const memory::Scheduler& scheduler,
                                std::vector<topics::Part> parts) {
    ForecastRequest request(scheduler);
    request.memoryPath = std::move(memoryPath);
    request.examName = exam.header().name;
    request.keys = std::move(keys);
    request.guess = memory::guessChances(exam);
    request.passMark = exam.header().pass;
    // The blueprint's sum is worked out before `parts` is moved into the request below, so this
    // line has to stay before that move.
    request.questions = parts.empty() ? questionsPerRun(exam) : topics::questionsPerRun(parts);
    request.parts = std::move(parts);
    request.nowMs = nowMs;
    return request;
}

exam::Status forecastFromMemory(const ForecastRequest& request, ExamForecast& forecast) {
    // The memory is opened read-only, and each read runs only when the one before it succeeded;
    // the first failure is returned and `forecast` is left as it was.
    memory::Store store(request.memoryPath);
    memory::Recall recalled;
    std::optional<QDate> date;
    QTime time;
    exam::Status status = store.open(memory::Store::Access::ReadOnly);
    if (status.ok()) status = store.recall(request.keys, recalled);
    if (status.ok()) status = memory::examDate(store, request.examName, date);
    if (status.ok()) status = memory::examTime(store, request.examName, time);
    if (!status.ok()) return status;

    const QDate today = QDateTime::fromMSecsSinceEpoch(request.nowMs).date();
    ExamForecast result;
    // A day asked for wins; otherwise forecastDay chooses from today and the exam's stored date,
    // if there is one.
    result.day = request.day.value_or(forecast::forecastDay(today, date));
    // examDay is set only when the chosen day is the exam's own date, and that is what statusText
    // and `at` below go by.
    if (date && result.day == *date) result.examDay = result.day;
    result.examTime = time;
    // A day asked for is at the time asked, or the exam's; the exam's own day
    // at its time; today without an exam that day is now: midnight has passed.
    QTime at(0, 0);
    if (request.day) {
        at = request.time.value_or(time);
    } else if (result.examDay) {
        at = time;
    }
    result.figures = forecast::forecastOn(
        memory::perQuestion(request.keys, recalled), request.guess, result.day, at, request.nowMs,
        request.questions, request.passMark, request.scheduler, request.parts, &result.parts);
    // `forecast` is replaced only here, after every read has succeeded.
    forecast = std::move(result);
    return status;
}

QString forecastStatus(const ForecastRequest& request) {
    // With no questions per run or no keys, the text is empty and the memory is never opened.
    if (request.questions < 1 || request.keys.empty()) return QString();
    ExamForecast f;
    if (!forecastFromMemory(request, f).ok()) return QString();
    return forecast::statusText(f.figures, f.examDay, f.examTime);
}

bool isQuickForecast(const ForecastRequest& request) {
    const auto m = static_cast<qsizetype>(request.keys.size());
    // Both bounds must hold: at most kQuickQuestions keys, and an exact forecast whose cost for
    // this N and blueprint is within the chart's limit.
    return m <= kQuickQuestions &&
           forecast::exactCost(m, request.questions, request.parts) <= forecast::kChartExactLimit;
}

}  // namespace workspace
