// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

#include "core/forecast/Forecast.h"
#include "core/topics/Blueprint.h"

// The forecast over the days up to the exam, as if the student stopped
// practising today: what the status bar and the statistics window's chart show.
namespace forecast {

// The chart works out its points exactly only while M·N² stays at or below
// this: it has up to 60 of them to work out.
inline constexpr double kChartExactLimit = 1e6;
inline constexpr qint32 kChartPoints = 60;
// The days ahead the chart shows without an exam date.
inline constexpr qint32 kChartDaysAhead = 30;

// The day a forecast is for: the exam date from today on, else today. A date
// already past is one the forecast can no longer help with.
QDate forecastDay(const QDate& today, const std::optional<QDate>& examDate);

// Each day from today to the exam date (or the next 30 days, when there is no
// date to come), at most 60 of them: a longer span keeps both ends and days
// spread evenly between.
std::vector<QDate> chartDays(const QDate& today, const std::optional<QDate>& examDate);

// Fills `recall` with the recall of each of the exam's questions on `day`.
using RecallOn = std::function<void(const QDate& day, std::vector<double>& recall)>;

struct DayForecast {
    QDate day;
    Figures figures;
};

// The figures of a run of `questions` on each of `days`, drawn by the
// blueprint's `parts` when there are any (runFigures).
std::vector<DayForecast> forecastDays(const std::vector<QDate>& days, const RecallOn& recallOn,
                                      qint32 questions, const QString& passMark,
                                      const std::vector<topics::Part>& parts = {});

// "Forecast for 14 Jan 2027: 72 % expected (64–80 %), pass chance 61 %", or
// "Forecast for today: ..." when `examDay` is none. An exam that starts at
// another time than 09:00 has it after its day: "14 Jan 2027 14:30".
QString statusText(const Figures& figures, const std::optional<QDate>& examDay,
                   const QTime& examTime = QTime(9, 0));

}  // namespace forecast
