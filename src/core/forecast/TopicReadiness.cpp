// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/TopicReadiness.h"

#include <algorithm>
#include <map>

#include "core/forecast/BlueprintForecast.h"
#include "core/topics/TopicTree.h"

namespace forecast {

std::vector<TopicReadiness> topicReadiness(const std::vector<double>& right,
                                           const std::vector<exam::TopicPath>& perQuestion,
                                           const std::vector<topics::Part>& parts, qint32 questions,
                                           double exactLimit) {
    // Only questions with both a P(right) and a topic are counted; any extra entries in either
    // vector are left out.
    const std::size_t count = std::min(right.size(), perQuestion.size());
    // The chance each question is asked.
    std::vector<double> asked(count, 0.0);
    if (parts.empty()) {
        if (!right.empty()) {
            // A run asking more questions than the exam has is taken as all of them: 40 of 200
            // gives each question 0.2, 300 of 200 gives 1.
            const double drawn =
                std::clamp<double>(questions, 0, static_cast<double>(right.size()));
            asked.assign(count, drawn / static_cast<double>(right.size()));
        }
    } else {
        for (const topics::Part& part : parts) {
            if (part.questions.empty()) continue;
            // A part drawing 10 of its 50 questions asks each of them with the chance 0.2.
            const double share = part.perRun / static_cast<double>(part.questions.size());
            for (const qint32 q : part.questions) {
                // Indices outside the counted questions are skipped, so they stay at a chance of
                // 0.
                if (q >= 0 && static_cast<std::size_t>(q) < count) {
                    asked[static_cast<std::size_t>(q)] = share;
                }
            }
        }
    }

    std::vector<TopicReadiness> out;
    std::map<exam::TopicPath, std::size_t> at;
    // `at` maps each node's path to its index in `out`, so sums can be added to a node found by
    // its path.
    for (const topics::TopicNode& n : topics::topicTree(perQuestion)) {
        at.emplace(n.path, out.size());
        out.push_back({n.path});
    }
    // Summed per distinct topic first, then up its levels.
    std::map<exam::TopicPath, double> lostAt;
    for (std::size_t q = 0; q < count; ++q) {
        // Questions without a topic or never asked lose nothing and are left out.
        if (perQuestion[q].isEmpty() || asked[q] == 0.0) continue;
        lostAt[perQuestion[q]] += asked[q] * (1.0 - right[q]);
    }
    for (const auto& [path, lost] : lostAt) {
        // A question's loss goes to every prefix of its path: one under a.b.c adds to a, to a.b
        // and to a.b.c.
        for (int depth = 1; depth <= path.depth(); ++depth)
            out[at.at(path.prefix(depth))].lost += lost;
    }
    for (const topics::Part& part : parts) {
        if (!part.atLeast) continue;
        const auto node = at.find(part.node);
        if (node == at.end()) continue;
        // A node keeps no At least chance when partFigures gives none for its part.
        if (const std::optional<PartFigures> f = partFigures(right, part, exactLimit)) {
            out[node->second].atLeastChance = f->atLeastChance;
        }
    }
    return out;
}

}  // namespace forecast
