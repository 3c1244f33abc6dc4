// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Recall.h"

#include <QDateTime>
#include <algorithm>
#include <unordered_map>

#include "core/memory/Fsrs.h"

namespace forecast {

bool remembersAny(const PerQuestion& perQuestion) {
    return std::any_of(perQuestion.begin(), perQuestion.end(),
                       [](const auto& m) { return m && m->seen > 0; });
}

PriorCounts priorCounts(const PerQuestion& perQuestion) {
    PriorCounts counts;
    for (const auto& m : perQuestion) {
        if (!m || m->seen <= 0) continue;
        if (m->firstRight) {
            ++counts.firstAttempts;
            if (*m->firstRight) ++counts.firstRight;
        } else {
            counts.unknownSeen += m->seen;
            counts.unknownMissed += m->missed;
        }
    }
    return counts;
}

void recallAt(const PerQuestion& perQuestion, qint64 atMs, double prior,
              std::vector<double>& recall) {
    recall.resize(perQuestion.size());
    // A run records all its questions at one moment, so the days since a
    // review are worked out once per run rather than once per question:
    // turning a moment into a local date is the costly part.
    std::unordered_map<qint64, double> daysSince;
    for (std::size_t i = 0; i < perQuestion.size(); ++i) {
        const auto& m = perQuestion[i];
        if (!m || m->seen <= 0) {
            recall[i] = prior;
            continue;
        }
        auto [found, isNew] = daysSince.try_emplace(m->lastMs, 0.0);
        if (isNew) {
            found->second = static_cast<double>(memory::calendarDaysBetween(m->lastMs, atMs));
        }
        recall[i] = memory::recallAfter(found->second, m->stability);
    }
}

qint64 momentOf(const QDate& day, qint64 nowMs) {
    return std::max(nowMs, QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
}

RecallOn recallOn(const PerQuestion& perQuestion, qint64 nowMs) {
    const double p = prior(priorCounts(perQuestion));
    return [&perQuestion, nowMs, p](const QDate& day, std::vector<double>& recall) {
        recallAt(perQuestion, momentOf(day, nowMs), p, recall);
    };
}

Figures forecastOn(const PerQuestion& perQuestion, const QDate& day, qint64 nowMs, qint32 questions,
                   const QString& passMark) {
    std::vector<double> recall;
    recallOn(perQuestion, nowMs)(day, recall);
    return figures(recall, questions, passMark);
}

}  // namespace forecast
