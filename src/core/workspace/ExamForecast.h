// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/exam/Exam.h"
#include "core/exam/Status.h"
#include "core/forecast/BlueprintForecast.h"
#include "core/forecast/Calibration.h"
#include "core/forecast/ForecastDays.h"
#include "core/memory/Fsrs.h"
#include "core/memory/QuestionKey.h"

// The forecast of the loaded exam as the windows and the command line show
// it: read from the memory and worked out in one go.
namespace workspace {

// Everything the main window's forecast is worked out from, copied, so that
// the work may run on a thread of its own: it opens the memory for itself.
struct ForecastRequest {
    explicit ForecastRequest(const memory::Scheduler& scheduler) : scheduler(scheduler) {}

    QString memoryPath;
    QString examName;
    std::vector<memory::Key> keys;
    std::vector<double> guess;  // memory::guessChances
    QString passMark;
    qint32 questions = 0;  // N: the sum of the parts' Per runs when there are any
    // The blueprint in force; none: a run draws its N uniformly.
    std::vector<topics::Part> parts = {};
    qint64 nowMs = 0;
    // A day asked for in place of the exam's, at the time of day asked, else
    // at the exam's. A moment of today already past is now.
    std::optional<QDate> day = std::nullopt;
    std::optional<QTime> time = std::nullopt;
    memory::Scheduler scheduler;  // the memory session's
};

// The request for a run of `exam`'s questions per run at `nowMs`, the memory
// at `memoryPath` knowing its questions by `keys`, remembered by `scheduler`.
// A blueprint's `parts` draw the run instead, their Per runs' sum of
// questions.
ForecastRequest forecastRequest(const exam::Exam& exam, std::vector<memory::Key> keys,
                                QString memoryPath, qint64 nowMs,
                                const memory::Scheduler& scheduler,
                                std::vector<topics::Part> parts = {});

// The number of questions a run of `exam` asks, as its properties say, kept
// within 1 and the exam's count.
qint32 questionsPerRun(const exam::Exam& exam);

// The forecast read from the memory: the day it is for (the day asked, else
// the exam date from today on, else today), whether that is the exam's day,
// the exam's time of day, and its figures, with each part's of a blueprint.
// With nothing remembered, every question has the prior's chance. The memory
// is only read; `forecast` is replaced only on success.
struct ExamForecast {
    QDate day;
    std::optional<QDate> examDay;  // `day`, when the exam is sat on it
    QTime examTime;
    forecast::Figures figures;
    std::vector<forecast::PartFigures> parts = {};  // in the blueprint's order
};
exam::Status forecastFromMemory(const ForecastRequest& request, ExamForecast& forecast);

// The status bar's text: empty when there is nothing to forecast, or the
// memory cannot be read.
QString forecastStatus(const ForecastRequest& request);

// Whether the main window may work the forecast out at once: a small exam
// takes a few milliseconds. A larger one goes to a thread of its own.
bool isQuickForecast(const ForecastRequest& request);

}  // namespace workspace
