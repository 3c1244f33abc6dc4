// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/topics/TopicsFile.h"

// The blueprint: how a Run draws by topic. A node with a Per run gives that
// many questions, drawn at random from the questions at or under it; an At
// least on it is how many of them must be right for the run to pass. The
// rules stand only together:
//  - an At least needs a Per run on its node and is never above it;
//  - of two nested nodes (or the same node twice) only one has a Per run;
//  - a Per run is never above the number of questions under its node.
// A rule of no Per run and no At least says nothing and is left out.
namespace topics {

// A node of the blueprint in force, with the questions it draws from.
struct Part {
    exam::TopicPath node;
    qint32 perRun = 0;
    std::optional<qint32> atLeast = std::nullopt;
    std::vector<qint32> questions;  // the questions at or under the node, in record order
    friend bool operator==(const Part&, const Part&) = default;
};

// Why a rule cannot stand.
struct Refusal {
    enum class Why {
        AtLeastWithoutPerRun,  // `node` has an At least and no Per run
        AtLeastAbovePerRun,    // `node`'s At least is above its Per run
        Nested,                // `node` and `other` (at or above it) both have a Per run
        TooFewQuestions,       // `node` has only `questions` for its Per run
    };
    Why why = Why::TooFewQuestions;
    exam::TopicPath node;
    exam::TopicPath other = {};
    qint32 questions = 0;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// Every refusal of `rules` for an exam whose questions have `perQuestion` as
// their topics, in the order of the rules.
std::vector<Refusal> refusalsOf(const std::vector<Rule>& rules,
                                const std::vector<exam::TopicPath>& perQuestion);

// The blueprint in force: a part for each rule with a Per run, in the rules'
// order, when every rule stands; none when no rule has a Per run or any is
// refused, and then a Run draws as it does without a blueprint.
std::vector<Part> partsOf(const std::vector<Rule>& rules,
                          const std::vector<exam::TopicPath>& perQuestion);

// The questions a Run of this blueprint asks: the sum of its Per runs.
qint32 questionsPerRun(const std::vector<Part>& parts);

// A blueprint that gives every node of `level` (1 is the top) a Per run of
// `perRun` and every other node none.
std::vector<Rule> eachOfLevel(const std::vector<exam::TopicPath>& perQuestion, qint32 perRun,
                              int level);

}  // namespace topics
