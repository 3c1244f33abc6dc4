// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/Blueprint.h"

#include <map>
#include <set>

namespace topics {
namespace {

bool saysSomething(const Rule& r) { return r.perRun > 0 || r.atLeast.has_value(); }

// The number of questions at or under each node of the rules, counted per
// distinct topic first: an exam has far fewer topics than questions.
std::map<exam::TopicPath, qint32> countsUnder(const std::vector<Rule>& rules,
                                              const std::vector<exam::TopicPath>& perQuestion) {
    std::map<exam::TopicPath, qint32> leaves;
    for (const exam::TopicPath& p : perQuestion) {
        if (!p.isEmpty()) ++leaves[p];
    }
    std::map<exam::TopicPath, qint32> counts;
    for (const Rule& r : rules) {
        qint32& n = counts[r.node];
        n = 0;
        for (const auto& [path, count] : leaves) {
            if (path.isUnder(r.node)) n += count;
        }
    }
    return counts;
}

}  // namespace

std::vector<Refusal> refusalsOf(const std::vector<Rule>& rules,
                                const std::vector<exam::TopicPath>& perQuestion) {
    const std::map<exam::TopicPath, qint32> counts = countsUnder(rules, perQuestion);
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
        for (std::size_t j = 0; j < i; ++j) {
            const Rule& o = rules[j];
            if (o.perRun < 1) continue;
            if (r.node.isUnder(o.node) || o.node.isUnder(r.node)) {
                refusals.push_back({Refusal::Why::Nested, r.node, o.node});
            }
        }
        const qint32 under = counts.at(r.node);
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
    std::map<exam::TopicPath, std::optional<std::size_t>> partOfTopic;
    for (std::size_t q = 0; q < perQuestion.size(); ++q) {
        const exam::TopicPath& p = perQuestion[q];
        if (p.isEmpty()) continue;
        auto [at, isNew] = partOfTopic.try_emplace(p);
        if (isNew) {
            for (int depth = 1; depth <= p.depth() && !at->second; ++depth) {
                const auto found = partOfNode.find(p.prefix(depth));
                if (found != partOfNode.end()) at->second = found->second;
            }
        }
        if (at->second) parts[*at->second].questions.push_back(static_cast<qint32>(q));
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
