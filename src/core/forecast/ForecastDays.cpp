// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/ForecastDays.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "core/forecast/BlueprintForecast.h"

namespace forecast {
namespace {

// std::lround rounds halves away from zero, so 72.5 % shows as 73 and 72.4 % as 72.
QString wholePercent(double percent) { return QString::number(std::lround(percent)); }

}  // namespace

QDate forecastDay(const QDate& today, const std::optional<QDate>& examDate) {
    return examDate && examDate->isValid() && *examDate >= today ? *examDate : today;
}

std::vector<QDate> chartDays(const QDate& today, const std::optional<QDate>& examDate) {
    // The last day is the exam date when it is still to come; a past or missing date gives today
    // plus kChartDaysAhead.
    const QDate last = examDate && examDate->isValid() && *examDate >= today
                           ? *examDate
                           : today.addDays(kChartDaysAhead);
    const qint64 span = today.daysTo(last);
    std::vector<QDate> days;
    // span + 1 counts both ends: an exam 20 days away gives 21 days, one for each, with no
    // thinning.
    if (span + 1 <= kChartPoints) {
        for (qint64 d = 0; d <= span; ++d) days.push_back(today.addDays(d));
        return days;
    }
    for (qint32 i = 0; i < kChartPoints; ++i) {
        // Rounded down from the exact share, so the last point is the exam day.
        days.push_back(today.addDays(span * i / (kChartPoints - 1)));
    }
    return days;
}

std::vector<DayForecast> forecastDays(const std::vector<QDate>& days, const RecallOn& recallOn,
                                      qint32 questions, const QString& passMark,
                                      const std::vector<topics::Part>& parts) {
    std::vector<DayForecast> series;
    series.reserve(days.size());
    std::vector<double> recall;
    for (const QDate& day : days) {
        // The same vector is passed for every day, so it is filled again each time rather than
        // built anew per day.
        recallOn(day, recall);
        series.push_back({day, runFigures(recall, questions, parts, passMark, kChartExactLimit)});
    }
    return series;
}

QString statusText(const Figures& figures, const std::optional<QDate>& examDay,
                   const QTime& examTime) {
    // passChance is a fraction from 0 to 1, so it is scaled by 100 before rounding, unlike the
    // three percent figures.
    const QString numbers =
        QCoreApplication::translate("Forecast", "%1 % expected (%2–%3 %), pass chance %4 %")
            .arg(wholePercent(figures.expected), wholePercent(figures.low),
                 wholePercent(figures.high), wholePercent(100.0 * figures.passChance));
    if (!examDay)
        return QCoreApplication::translate("Forecast", "Forecast for today: %1").arg(numbers);
    // The day as the language writes it: "14 Jan 2027".
    QString day = QLocale().toString(
        *examDay, QCoreApplication::translate("Forecast", "d MMM yyyy", "date format"));
    // An invalid time or the default 09:00 leaves the date alone, so a caller that gives no time
    // gets the date only.
    if (examTime.isValid() && examTime != QTime(9, 0)) {
        day = QCoreApplication::translate("Forecast", "%1 %2", "exam date, time of day")
                  .arg(day, QLocale().toString(examTime, QStringLiteral("HH:mm")));
    }
    return QCoreApplication::translate("Forecast", "Forecast for %1: %2").arg(day, numbers);
}

}  // namespace forecast
