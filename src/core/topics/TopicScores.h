// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/run/Scoring.h"

namespace topics {

// How a run did in one first-level topic, or in a node of the blueprint.
struct TopicScore {
    QString topic;  // the first level, or the node's shown form
    qint32 right = 0;
    qint32 asked = 0;
    std::optional<qint32> atLeast = std::nullopt;  // the node's At least, if it has one
    friend bool operator==(const TopicScore&, const TopicScore&) = default;
};

// One score per first-level topic of a run, in the order the run first asked
// a question of it. `perPosition` and `right` are in run order; a question
// without a topic counts in none.
std::vector<TopicScore> topicScores(const std::vector<exam::TopicPath>& perPosition,
                                    const std::vector<bool>& right);

// The scores with the blueprint's At least rules marked: a first-level node
// gets its At least on its own line, a deeper node a line of its own, after
// that of its first level (or last, if its first level has none).
std::vector<TopicScore> withAtLeast(std::vector<TopicScore> scores,
                                    const std::vector<run::scoring::AtLeastScore>& atLeast);

// "Commission's Rules: 5 of 6", or "Commission's Rules: 5 of 6 (at least 5)".
QString scoreLine(const TopicScore& score);

}  // namespace topics
