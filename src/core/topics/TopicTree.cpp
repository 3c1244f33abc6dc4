// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicTree.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

namespace topics {
namespace {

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
    if (from.isEmpty() || to.isEmpty() || to.isUnder(from)) return 0;
    qint32 changed = 0;
    for (exam::TopicPath& p : perQuestion) {
        if (!p.isUnder(from)) continue;
        p = moved(p, from, to);
        ++changed;
    }
    // The blueprint keeps its order; a moved node that meets one standing
    // there already gives way to it.
    std::set<exam::TopicPath> standing;
    for (const Rule& r : rules) {
        if (!r.node.isUnder(from)) standing.insert(r.node);
    }
    std::vector<Rule> kept;
    kept.reserve(rules.size());
    for (const Rule& r : rules) {
        if (!r.node.isUnder(from)) {
            kept.push_back(r);
            continue;
        }
        Rule m = r;
        m.node = moved(r.node, from, to);
        if (standing.insert(m.node).second) kept.push_back(std::move(m));
    }
    rules = std::move(kept);
    return changed;
}

exam::TopicPath renamed(const exam::TopicPath& node, const QString& name) {
    QStringList levels = node.levels();
    if (levels.isEmpty()) return node;
    levels.last() = name;
    return exam::TopicPath(levels);
}

}  // namespace topics
