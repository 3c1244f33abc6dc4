// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "core/exam/TopicPath.h"

namespace topics {

// How a run did in one first-level topic.
struct TopicScore {
    QString topic;  // the first level
    qint32 right = 0;
    qint32 asked = 0;
    friend bool operator==(const TopicScore&, const TopicScore&) = default;
};

// One score per first-level topic of a run, in the order the run first asked
// a question of it. `perPosition` and `right` are in run order; a question
// without a topic counts in none.
std::vector<TopicScore> topicScores(const std::vector<exam::TopicPath>& perPosition,
                                    const std::vector<bool>& right);

// "Commission's Rules: 5 of 6".
QString scoreLine(const TopicScore& score);

}  // namespace topics
