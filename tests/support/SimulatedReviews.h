// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <cmath>
#include <random>
#include <vector>

#include "core/memory/FsrsFormulas.h"
#include "core/memory/fit/FitWeights.h"

// A student simulated from known weights: each question is first asked on a
// day of a year, up to a month before its end, and then again until it ends,
// each time around when it falls due (from a third of its interval to two and a
// half times it, so that the recall asked at varies), now and then twice on one
// day. Each answer is right with the chance g + (1 − g)·R of the true model.
// Questions are of every kind (g 1/4, 1/2, 1/15 and 0); one in ten is logged
// without its kind (g 0 in the log, whatever the student's chance), unless
// `logsEveryKind`.
inline std::vector<memory::fit::TrainingReview> SimulatedReviews(const memory::Weights& truth,
                                                                 int questions, quint64 seed,
                                                                 bool logsEveryKind = false,
                                                                 int days = 365) {
    namespace f = memory::formulas;
    constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
    constexpr qint64 kHour = 60LL * 60 * 1000;
    constexpr qint64 kStart = 1'767'225'600'000;  // 2026-01-01, UTC
    std::mt19937_64 generator(seed);
    const auto uniform = [&generator] { return static_cast<double>(generator() >> 11) * 0x1p-53; };
    const f::Curve<double> curve = f::curve(truth);
    std::vector<memory::fit::TrainingReview> reviews;
    for (int q = 0; q < questions; ++q) {
        QByteArray key(32, '\0');
        for (int b = 0; b < 4; ++b) key[b] = static_cast<char>((q >> (8 * b)) & 0xff);
        static constexpr double kGuesses[] = {0.25, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0, 1.0 / 15};
        const double guess = kGuesses[q % 9];
        const double logged = q % 10 == 9 && !logsEveryKind ? 0.0 : guess;
        qint64 day = static_cast<qint64>(uniform() * (days - 30));
        double s = 0.0;
        double d = 0.0;
        qint64 lastDay = -1;
        while (day < days) {
            const int answers = uniform() < 0.1 ? 2 : 1;
            for (int a = 0; a < answers; ++a) {
                const double r = lastDay < 0
                                     ? 0.0
                                     : f::recallAfter(curve, static_cast<double>(day - lastDay), s);
                const bool right = uniform() < guess + (1.0 - guess) * r;
                const qint64 at = kStart + day * kDay + (8 + 3 * a) * kHour +
                                  static_cast<qint64>(uniform() * kHour);
                reviews.push_back({key, at, at / kDay, right, logged});
                const f::Grade g = right ? f::kGood : f::kAgain;
                if (lastDay < 0) {
                    s = f::initialStability(truth, g);
                    d = f::clampTo(f::initialDifficulty(truth, g), 1.0, 10.0);
                } else if (right) {
                    s = f::recallStability(truth, d, s, r, g);
                    d = f::nextDifficulty(truth, d, g);
                } else {
                    s = f::forgetStability(truth, d, s, r);
                    d = f::nextDifficulty(truth, d, g);
                }
                lastDay = day;
            }
            const double interval = std::max(1.0, std::round(s)) * (0.3 + 2.2 * uniform());
            day += std::max<qint64>(1, std::llround(interval));
        }
    }
    return reviews;
}
