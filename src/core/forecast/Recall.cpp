// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Recall.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>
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
    for (std::size_t i = 0; i < perQuestion.size(); ++i) {
        const auto& m = perQuestion[i];
        recall[i] = m && m->seen > 0 ? memory::recallAt(*m, atMs) : prior;
    }
}

qint64 momentOf(const QDate& day, qint64 nowMs) {
    return std::max(nowMs, QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
}

namespace {

// Qt's time zones (through ICU) may leave the upper halves of the AVX
// registers in use. Until they are cleared, every call into the maths
// library pays a transition penalty: the recall of 32768 questions over 31
// days took a second instead of about 40 ms once a day had been turned into
// a moment. Clearing them is safe here, where no vector value is live.
void clearUpperRegisters() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) {
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
#endif
}

// Each question's place on its forgetting curve, worked out once for all the
// days a chart asks about: the whole days from its last review to today, and
// F/S. A day then costs one logarithm and one exponential per question, a
// fraction of what recallAt's power costs, with the same recall to within
// rounding.
class RecallTable {
  public:
    RecallTable(const PerQuestion& perQuestion, qint64 nowMs)
        : nowMs_(nowMs), prior_(prior(priorCounts(perQuestion))) {
        const memory::ForgettingCurve curve = memory::forgettingCurve();
        decay_ = curve.decay;
        daysToday_.resize(perQuestion.size());
        scale_.resize(perQuestion.size());
        // A run records all its questions at one moment, so the days since a
        // review are worked out once per run: a moment's local date may cost
        // a look at the time zone's transitions.
        std::unordered_map<qint64, double> daysSince;
        for (std::size_t i = 0; i < perQuestion.size(); ++i) {
            const auto& m = perQuestion[i];
            if (!m || m->seen <= 0) {
                scale_[i] = kUnseen;
                continue;
            }
            auto [found, isNew] = daysSince.try_emplace(m->lastMs, 0.0);
            if (isNew) {
                found->second = static_cast<double>(memory::calendarDaysBetween(m->lastMs, nowMs));
            }
            daysToday_[i] = found->second;
            scale_[i] = m->stability > 0.0 ? curve.factor / m->stability : kForgotten;
        }
    }

    void fill(const QDate& day, std::vector<double>& recall) const {
        const auto ahead =
            static_cast<double>(memory::calendarDaysBetween(nowMs_, momentOf(day, nowMs_)));
        clearUpperRegisters();
        recall.resize(scale_.size());
        for (std::size_t i = 0; i < scale_.size(); ++i) {
            const double scale = scale_[i];
            if (scale == kUnseen) {
                recall[i] = prior_;
            } else if (scale == kForgotten) {
                recall[i] = 0.0;
            } else {
                const double days = std::max(daysToday_[i] + ahead, 0.0);
                recall[i] = std::exp(decay_ * std::log1p(scale * days));
            }
        }
    }

  private:
    // F/S is never negative: these mark a question never seen (the prior)
    // and one without stability (recall 0, as recallAfter has it).
    static constexpr double kUnseen = -1.0;
    static constexpr double kForgotten = -2.0;

    qint64 nowMs_;
    double prior_;
    double decay_ = 0.0;
    std::vector<double> daysToday_;
    std::vector<double> scale_;
};

}  // namespace

RecallOn recallOn(const PerQuestion& perQuestion, qint64 nowMs) {
    auto table = std::make_shared<const RecallTable>(perQuestion, nowMs);
    return [table](const QDate& day, std::vector<double>& recall) { table->fill(day, recall); };
}

Figures forecastOn(const PerQuestion& perQuestion, const QDate& day, qint64 nowMs, qint32 questions,
                   const QString& passMark) {
    std::vector<double> recall;
    recallOn(perQuestion, nowMs)(day, recall);
    return figures(recall, questions, passMark);
}

}  // namespace forecast
