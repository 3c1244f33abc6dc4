// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicScores.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace topics {

std::vector<TopicScore> topicScores(const std::vector<exam::TopicPath>& perPosition,
                                    const std::vector<bool>& right) {
    std::vector<TopicScore> scores;
    QHash<QString, std::size_t> at;
    const std::size_t n = std::min(perPosition.size(), right.size());
    for (std::size_t p = 0; p < n; ++p) {
        if (perPosition[p].isEmpty()) continue;
        const QString& top = perPosition[p].levels().first();
        auto it = at.constFind(top);
        if (it == at.constEnd()) {
            it = at.insert(top, scores.size());
            scores.push_back({top});
        }
        TopicScore& s = scores[*it];
        ++s.asked;
        if (right[p]) ++s.right;
    }
    return scores;
}

QString scoreLine(const TopicScore& score) {
    return QCoreApplication::translate("TopicScores", "%1: %2 of %3")
        .arg(score.topic, QString::number(score.right), QString::number(score.asked));
}

}  // namespace topics
