// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/Blueprint.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

#include "core/topics/TopicTree.h"

namespace topics {
namespace {

bool saysSomething(const Rule& r) { return r.perRun > 0 || r.atLeast.has_value(); }

}  // namespace

std::vector<Refusal> refusalsOf(const std::vector<Rule>& rules,
                                const std::vector<exam::TopicPath>& perQuestion) {
    const std::map<exam::TopicPath, qint32> counts = questionsPerNode(perQuestion);
    // The rules with a Per run met so far, by their nodes: a node's own and
    // those above it are its prefixes, those under it follow it in order.
    std::map<exam::TopicPath, std::vector<std::size_t>> earlier;
    std::vector<Refusal> refusals;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Rule& r = rules[i];
        if (!saysSomething(r)) continue;
        if (r.atLeast && r.perRun < 1) {
            refusals.push_back({Refusal::Why::AtLeastWithoutPerRun, r.node});
            continue;
        }
        if (r.atLeast && *r.atLeast > r.perRun) {
            refusals.push_back({Refusal::Why::AtLeastAbovePerRun, r.node});
        }
        if (r.perRun < 1) continue;
        // A pair of nested nodes is named once, at the later of the two.
        std::vector<std::size_t> nested;
        for (int depth = 1; depth <= r.node.depth(); ++depth) {
            if (const auto at = earlier.find(r.node.prefix(depth)); at != earlier.end()) {
                nested.insert(nested.end(), at->second.begin(), at->second.end());
            }
        }
        for (auto under = earlier.upper_bound(r.node);
             under != earlier.end() && under->first.isUnder(r.node); ++under) {
            nested.insert(nested.end(), under->second.begin(), under->second.end());
        }
        std::sort(nested.begin(), nested.end());
        for (const std::size_t j : nested) {
            refusals.push_back({Refusal::Why::Nested, r.node, rules[j].node});
        }
        earlier[r.node].push_back(i);
        const auto count = counts.find(r.node);
        const qint32 under = count == counts.end() ? 0 : count->second;
        if (r.perRun > under) {
            refusals.push_back({Refusal::Why::TooFewQuestions, r.node, {}, under});
        }
    }
    return refusals;
}

std::vector<Part> partsOf(const std::vector<Rule>& rules,
                          const std::vector<exam::TopicPath>& perQuestion) {
    if (!refusalsOf(rules, perQuestion).empty()) return {};
    std::vector<Part> parts;
    std::map<exam::TopicPath, std::size_t> partOfNode;
    for (const Rule& r : rules) {
        if (r.perRun < 1) continue;
        partOfNode.emplace(r.node, parts.size());
        parts.push_back({r.node, r.perRun, r.atLeast, {}});
    }
    if (parts.empty()) return parts;
    // Nodes do not nest, so a question is under one part at most: the one at
    // the deepest of its prefixes that has a part. Found per distinct topic.
    QHash<exam::TopicPath, std::optional<std::size_t>> partOfTopic;
    for (std::size_t q = 0; q < perQuestion.size(); ++q) {
        const exam::TopicPath& p = perQuestion[q];
        if (p.isEmpty()) continue;
        auto at = partOfTopic.constFind(p);
        if (at == partOfTopic.constEnd()) {
            std::optional<std::size_t> part;
            for (int depth = 1; depth <= p.depth() && !part; ++depth) {
                const auto found = partOfNode.find(p.prefix(depth));
                if (found != partOfNode.end()) part = found->second;
            }
            at = partOfTopic.insert(p, part);
        }
        if (*at) parts[**at].questions.push_back(static_cast<qint32>(q));
    }
    return parts;
}

qint32 questionsPerRun(const std::vector<Part>& parts) {
    qint32 sum = 0;
    for (const Part& p : parts) sum += p.perRun;
    return sum;
}

std::vector<Rule> eachOfLevel(const std::vector<exam::TopicPath>& perQuestion, qint32 perRun,
                              int level) {
    std::set<exam::TopicPath> nodes;
    for (const exam::TopicPath& p : perQuestion) {
        if (p.depth() >= level && level >= 1) nodes.insert(p.prefix(level));
    }
    std::vector<Rule> rules;
    rules.reserve(nodes.size());
    for (const exam::TopicPath& node : nodes) rules.push_back({perRun, std::nullopt, node});
    return rules;
}

}  // namespace topics
