// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <map>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/topics/TopicsFile.h"

// The topics of an exam's questions seen as a tree: a node for each level of
// every path, and what renaming or merging a node does to the questions and
// the blueprint under it.
namespace topics {

struct TopicNode {
    exam::TopicPath path;
    qint32 questions = 0;  // at the node or under it
    friend bool operator==(const TopicNode&, const TopicNode&) = default;
};

// The number of questions at or under each node of every level that has
// any; questions without a topic are under none.
std::map<exam::TopicPath, qint32> questionsPerNode(const std::vector<exam::TopicPath>& perQuestion);

// Every node of every level, parents before their children, siblings in the
// order of their names; questions without a topic are under none.
std::vector<TopicNode> topicTree(const std::vector<exam::TopicPath>& perQuestion);

// The questions at or under any of `nodes`, as question indices in order.
// A question without a topic is under none but the empty node.
std::vector<qint32> questionsUnder(const std::vector<exam::TopicPath>& perQuestion,
                                   const std::vector<exam::TopicPath>& nodes);

// Puts every path at `from` or under it at `to` or under it instead, in the
// questions' topics and the blueprint's nodes. A blueprint node that lands on
// one the blueprint has already adds its Per run and At least to that one's
// (an At least where it had none is taken as it is) and is dropped.
// Returns how many questions changed. Moving a node under itself changes
// nothing.
qint32 moveNode(std::vector<exam::TopicPath>& perQuestion, std::vector<Rule>& rules,
                const exam::TopicPath& from, const exam::TopicPath& to);

// The node's path with its last level named `name`.
exam::TopicPath renamed(const exam::TopicPath& node, const QString& name);

}  // namespace topics
