// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/ExamForecast.h"

#include <QDateTime>
#include <algorithm>

#include "core/exam/TextRules.h"
#include "core/forecast/Recall.h"
#include "core/memory/ExamDates.h"
#include "core/memory/MemoryStore.h"

namespace workspace {
namespace {

// Reading the memory of this many questions and working out one exact
// forecast stay well under 50 ms.
constexpr qsizetype kQuickQuestions = 4096;

}  // namespace

qint32 questionsPerRun(const exam::Exam& exam) {
    const double asked = exam::text::numericValue(exam.header().questionsOnExam);
    const auto count = static_cast<qint32>(exam.questions.size());
    return std::clamp(static_cast<qint32>(asked), std::min(1, count), count);
}

std::optional<ExamForecast> forecastFromMemory(const ForecastRequest& request) {
    if (request.questions < 1 || request.keys.empty()) return std::nullopt;
    memory::Store store(request.memoryPath);
    if (!store.open(memory::Store::Access::ReadOnly).ok()) return std::nullopt;
    memory::Recall recalled;
    if (!store.recall(request.keys, recalled).ok()) return std::nullopt;
    const forecast::PerQuestion perQuestion = memory::perQuestion(request.keys, recalled);
    std::optional<QDate> date;
    QTime time;
    if (!memory::examDate(store, request.examName, date).ok()) return std::nullopt;
    if (!memory::examTime(store, request.examName, time).ok()) return std::nullopt;

    const QDate today = QDateTime::fromMSecsSinceEpoch(request.nowMs).date();
    const QDate day = forecast::forecastDay(today, date);
    ExamForecast result;
    if (date && day == *date) result.examDay = day;
    result.examTime = time;
    // Today without an exam date is now: midnight has passed.
    const QTime at = result.examDay ? time : QTime(0, 0);
    result.figures = forecast::forecastOn(perQuestion, request.guess, day, at, request.nowMs,
                                          request.questions, request.passMark, request.scheduler);
    return result;
}

QString forecastStatus(const ForecastRequest& request) {
    const std::optional<ExamForecast> f = forecastFromMemory(request);
    return f ? forecast::statusText(f->figures, f->examDay, f->examTime) : QString();
}

bool isQuickForecast(const ForecastRequest& request) {
    const auto m = static_cast<qsizetype>(request.keys.size());
    return m <= kQuickQuestions &&
           forecast::methodFor(m, request.questions, forecast::kChartExactLimit) ==
               forecast::Method::Exact;
}

}  // namespace workspace
