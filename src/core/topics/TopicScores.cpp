// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicScores.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace topics {

// `at` maps each first level to its line in `scores`, so lines stay in first-asked order. Example:
// topics [A/x, B, A/y] with right [yes, no, no] give A 1 of 2, then B 0 of 1.
std::vector<TopicScore> topicScores(const std::vector<exam::TopicPath>& perPosition,
                                    const std::vector<bool>& right) {
    std::vector<TopicScore> scores;
    QHash<QString, std::size_t> at;
    // Positions past the end of the shorter list are not counted.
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

// Example: scores [A, B] and At least rules on A/x, A/y, A and C/z. The result is A with its At
// least marked, then A/x, A/y, B, and last C/z, since no question of C was asked.
std::vector<TopicScore> withAtLeast(std::vector<TopicScore> scores,
                                    const std::vector<run::scoring::AtLeastScore>& atLeast) {
    // How many lines of deeper nodes follow each first level's line already.
    QHash<QString, qsizetype> deeper;
    for (const run::scoring::AtLeastScore& a : atLeast) {
        if (a.node.isEmpty()) continue;
        const QString& top = a.node.levels().first();
        const auto first = std::find_if(scores.begin(), scores.end(),
                                        [&top](const TopicScore& s) { return s.topic == top; });
        // A first-level rule whose topic had no question asked falls through and gets a line of
        // its own at the end.
        if (a.node.depth() == 1 && first != scores.end()) {
            first->atLeast = a.count;
            continue;
        }
        auto at = scores.end();
        // Counting the deeper lines already placed keeps them after their first level in the
        // rules' order, instead of each new one going in front of the last.
        if (first != scores.end()) at = first + 1 + deeper[top]++;
        scores.insert(at, {a.node.shown(), a.right, a.asked, a.count});
    }
    return scores;
}

// The text goes through the "TopicScores" translation context, so a translation can move the
// numbered placeholders.
QString scoreLine(const TopicScore& score) {
    const QString right = QString::number(score.right);
    const QString asked = QString::number(score.asked);
    if (score.atLeast) {
        return QCoreApplication::translate("TopicScores", "%1: %2 of %3 (at least %4)")
            .arg(score.topic, right, asked, QString::number(*score.atLeast));
    }
    return QCoreApplication::translate("TopicScores", "%1: %2 of %3")
        .arg(score.topic, right, asked);
}

}  // namespace topics
