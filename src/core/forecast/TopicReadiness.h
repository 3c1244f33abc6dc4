// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/forecast/Forecast.h"
#include "core/topics/Blueprint.h"

// How ready the student is in each topic on the exam's day: the questions a
// run is expected to lose there. A question drawn by a part of n of its M
// questions is asked with the chance n/M, and lost when asked with 1 − P(right);
// without a blueprint every question is asked with the chance N/M of a uniform
// run of N of the exam's M. A node loses what its questions lose, so a part's
// node loses n·(1 − mean P(right)) under it, a node under no part nothing,
// and a parent the sum of its children and its own questions.
namespace forecast {

struct TopicReadiness {
    exam::TopicPath node;
    double lost = 0;                                     // expected questions lost on the day
    std::optional<double> atLeastChance = std::nullopt;  // of a part's node with an At least
};

// One per node of the questions' topics, in the order of topics::topicTree.
// `right` is each question's P(right) on the day, `perQuestion` its topic,
// both indexed as the exam's questions; `parts` the blueprint in force, or
// none for a uniform run of `questions`. A part's At least chance is worked
// out as blueprintFigures does.
std::vector<TopicReadiness> topicReadiness(const std::vector<double>& right,
                                           const std::vector<exam::TopicPath>& perQuestion,
                                           const std::vector<topics::Part>& parts, qint32 questions,
                                           double exactLimit = kExactLimit);

}  // namespace forecast
