// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicTree.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace topics {
namespace {

// Swaps `from`'s levels at the head of `path` for `to`'s: A/b/c moved from A/b to X becomes X/c.
exam::TopicPath moved(const exam::TopicPath& path, const exam::TopicPath& from,
                      const exam::TopicPath& to) {
    return exam::TopicPath(to.levels() + path.levels().mid(from.depth()));
}

}  // namespace

std::map<exam::TopicPath, qint32> questionsPerNode(
    const std::vector<exam::TopicPath>& perQuestion) {
    // Counted per distinct path first: an exam has far fewer topics than
    // questions.
    QHash<exam::TopicPath, qint32> leaves;
    for (const exam::TopicPath& p : perQuestion) {
        if (!p.isEmpty()) ++leaves[p];
    }
    std::map<exam::TopicPath, qint32> nodes;
    // Each leaf's count is added to every prefix of its path: two questions at A/b and one at A
    // give A 3 and A/b 2. topicTree returns the nodes in this map's key order.
    for (auto leaf = leaves.cbegin(); leaf != leaves.cend(); ++leaf) {
        const exam::TopicPath& path = leaf.key();
        for (int depth = 1; depth <= path.depth(); ++depth) {
            nodes[path.prefix(depth)] += leaf.value();
        }
    }
    return nodes;
}

std::vector<TopicNode> topicTree(const std::vector<exam::TopicPath>& perQuestion) {
    const std::map<exam::TopicPath, qint32> nodes = questionsPerNode(perQuestion);
    std::vector<TopicNode> tree;
    tree.reserve(nodes.size());
    for (const auto& [path, count] : nodes) tree.push_back({path, count});
    return tree;
}

// Indices start at 0, and a question at a node counts as under it.
std::vector<qint32> questionsUnder(const std::vector<exam::TopicPath>& perQuestion,
                                   const std::vector<exam::TopicPath>& nodes) {
    std::vector<qint32> under;
    for (std::size_t q = 0; q < perQuestion.size(); ++q) {
        const exam::TopicPath& p = perQuestion[q];
        if (std::any_of(nodes.begin(), nodes.end(),
                        [&p](const exam::TopicPath& node) { return p.isUnder(node); })) {
            under.push_back(static_cast<qint32>(q));
        }
    }
    return under;
}

qint32 moveNode(std::vector<exam::TopicPath>& perQuestion, std::vector<Rule>& rules,
                const exam::TopicPath& from, const exam::TopicPath& to) {
    // isUnder covers the node itself, so moving a node onto itself or below itself returns 0 and
    // touches nothing. An empty `from` or `to` is refused the same way.
    if (from.isEmpty() || to.isEmpty() || to.isUnder(from)) return 0;
    qint32 changed = 0;
    for (exam::TopicPath& p : perQuestion) {
        if (!p.isUnder(from)) continue;
        p = moved(p, from, to);
        ++changed;
    }
    // The blueprint keeps its order. A moved node that meets one with a rule
    // already adds its Per run and At least to that one's, so that a run still
    // draws as many questions, and is gone.
    std::vector<Rule> kept;
    kept.reserve(rules.size());
    std::vector<char> isMoved;
    isMoved.reserve(rules.size());
    // Every rule is copied in its place, moved ones with their new node; isMoved marks which ones
    // may need merging.
    for (const Rule& r : rules) {
        const bool isUnder = r.node.isUnder(from);
        kept.push_back(r);
        if (isUnder) kept.back().node = moved(r.node, from, to);
        isMoved.push_back(isUnder ? 1 : 0);
    }
    // The first rule of each node in `kept`, those that stay first.
    std::map<exam::TopicPath, std::size_t> ruleAt;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Unmoved rules on the same node are not merged with each other; emplace keeps the first
        // of them.
        if (!isMoved[i]) ruleAt.emplace(kept[i].node, i);
    }
    std::vector<char> isGone(kept.size(), 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!isMoved[i]) continue;
        // A moved rule that lands on a free node becomes that node's rule, so a later moved rule
        // landing there merges into it. Example: rules [X 2/-, A 3/1] with A moved to X give [X
        // 5/1].
        const auto [at, isNew] = ruleAt.emplace(kept[i].node, i);
        if (isNew) continue;
        Rule& into = kept[at->second];
        into.perRun += kept[i].perRun;
        if (kept[i].atLeast) into.atLeast = into.atLeast.value_or(0) + *kept[i].atLeast;
        isGone[i] = 1;
    }
    // Compacts in place, so the rules that remain keep their order.
    std::size_t next = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (isGone[i]) continue;
        if (next != i) kept[next] = std::move(kept[i]);
        ++next;
    }
    kept.resize(next);
    rules = std::move(kept);
    // Only questions are counted; rules that were moved or merged add nothing to the result.
    return changed;
}

// An empty path has no last level and comes back unchanged.
exam::TopicPath renamed(const exam::TopicPath& node, const QString& name) {
    QStringList levels = node.levels();
    if (levels.isEmpty()) return node;
    levels.last() = name;
    return exam::TopicPath(levels);
}

}  // namespace topics
