// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicStats.h"

#include <map>

#include "core/topics/TopicTree.h"

namespace topics {

std::vector<TopicStatsRow> topicStats(const std::vector<memory::StatsRow>& rows,
                                      const std::vector<exam::TopicPath>& perQuestion) {
    const std::vector<TopicNode> tree = topicTree(perQuestion);
    std::vector<TopicStatsRow> out;
    out.reserve(tree.size());
    std::map<exam::TopicPath, std::size_t> at;
    for (const TopicNode& n : tree) {
        at.emplace(n.path, out.size());
        out.push_back({n.path, n.questions});
    }
    std::vector<double> recallSum(out.size(), 0.0);
    for (const memory::StatsRow& r : rows) {
        // Stats numbers start at 1. A number of 0 wraps to the largest size_t and is skipped like
        // any number past the end; rows never asked are skipped too.
        const auto q = static_cast<std::size_t>(r.number - 1);
        if (q >= perQuestion.size() || !r.asked) continue;
        const exam::TopicPath& path = perQuestion[q];
        // Each row counts at every prefix of its path: its own node and each ancestor. at() finds
        // them all because the tree was built from the same paths, and an empty path adds to no
        // node.
        for (int depth = 1; depth <= path.depth(); ++depth) {
            const std::size_t i = at.at(path.prefix(depth));
            ++out[i].seen;
            recallSum[i] += r.recall;
            if (r.dueNow) ++out[i].due;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Example: two rows under A/x with recall 0.4 and 0.8 give A and A/x seen 2 and a mean of
        // 0.6. A node never seen keeps no mean.
        if (out[i].seen > 0) out[i].meanRecall = recallSum[i] / out[i].seen;
    }
    return out;
}

}  // namespace topics
