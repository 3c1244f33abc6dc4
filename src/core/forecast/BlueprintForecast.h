// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/forecast/Forecast.h"
#include "core/topics/Blueprint.h"

// The forecast of a run that draws by the blueprint: each part draws its n
// questions uniformly from the M questions under its node, and the parts draw
// independently of each other. The number right in a part, X_i, has the
// distribution a uniform run of n of those M questions has (Forecast.h); the
// run's, X = ΣX_i, is their convolution. A part's At least is met when
// X_i ≥ At least, and the run passes when X reaches the pass mark's k* with
// every At least met.
namespace forecast {

// P(X_i = k) for k = 0..drawn of a part drawing `drawn` of the questions with
// these recalls: the exact programme, or the normal approximation with
// continuity correction put on 0..drawn (P(X ≤ 0) at 0, the rest of the curve
// at `drawn`). `drawn` is at most recall.size().
std::vector<double> partDistribution(const std::vector<double>& recall, qint32 drawn,
                                     Method method);

// What the forecast says of one part.
struct PartFigures {
    exam::TopicPath node;
    qint32 drawn = 0;                                    // its Per run
    double expectedRight = 0;                            // n · mean P(right) under it
    double expectedLost = 0;                             // n · (1 − mean P(right))
    std::optional<double> atLeastChance = std::nullopt;  // P(X_i ≥ At least); none without one
    Method method = Method::Exact;
};

// The figures of one part over the exam's questions with these recalls
// (indexed as the exam's questions), and its distribution (partDistribution)
// into `distribution` when given. None when the part cannot draw its n: fewer
// of its questions have a recall.
std::optional<PartFigures> partFigures(const std::vector<double>& recall, const topics::Part& part,
                                       double exactLimit = kExactLimit,
                                       std::vector<double>* distribution = nullptr);

// The run's figures, and each part's in the blueprint's order.
struct BlueprintFigures {
    Figures figures;
    std::vector<PartFigures> parts;
};

// The figures of a run of `parts` over the exam's questions with these
// recalls (indexed as the exam's questions), passed by `passMark` at k* of
// the Per runs' sum. A part is worked out exactly while M·n² stays at or below
// `exactLimit`. The expected percent, low and high are those of X; the pass
// chance P(X ≥ k* and every At least met). A part that cannot draw its n
// (fewer recalls than that), or no question to draw at all, gives figures of
// 0 and no parts.
BlueprintFigures blueprintFigures(const std::vector<double>& recall,
                                  const std::vector<topics::Part>& parts, const QString& passMark,
                                  double exactLimit = kExactLimit);

// The figures of a run: by the blueprint when `parts` has any, else a uniform
// draw of `questions`, each worked out exactly while M·N² stays at or below
// `exactLimit`.
Figures runFigures(const std::vector<double>& recall, qint32 questions,
                   const std::vector<topics::Part>& parts, const QString& passMark,
                   double exactLimit = kExactLimit);

// The steps of the exact programmes a run's forecast takes: ΣM·n² over the
// parts, or M·N² for a uniform draw of `questions` of `examQuestions`.
double exactCost(qsizetype examQuestions, qint32 questions, const std::vector<topics::Part>& parts);

}  // namespace forecast
