// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "TopicPaths.h"
#include "core/topics/TopicScores.h"
#include "core/topics/TopicStats.h"
#include "core/topics/TopicTree.h"

namespace {

using exam::TopicPath;

struct ScoresCase {
    const char* name;
    std::vector<TopicPath> perPosition;
    std::vector<bool> right;
    std::vector<topics::TopicScore> expected;
};

// A line per first-level topic, in the order the run first asked it; deeper
// levels count in their top; questions without a topic in none.
TEST(TopicScores, CountPerFirstLevelInOrderOfFirstQuestion) {
    const QString rules = QStringLiteral("Commission's Rules");
    const QString ops = QStringLiteral("Operating");
    const std::vector<ScoresCase> cases = {
        {"no topics", Paths({"", ""}), {true, false}, {}},
        {"one topic",
         Paths({"Commission's Rules/Purpose", "Commission's Rules", "Commission's Rules/Purpose"}),
         {true, false, true},
         {{rules, 2, 3}}},
        {"first asked first",
         Paths({"Operating/Q codes", "", "Commission's Rules", "Operating"}),
         {false, true, true, true},
         {{ops, 1, 2}, {rules, 1, 1}}},
        {"a level named like a path is its own",
         Paths({"a//b", "a/b"}),
         {true, true},
         {{QStringLiteral("a/b"), 1, 1}, {QStringLiteral("a"), 1, 1}}},
        {"marks missing at the end count nothing",
         Paths({"Operating", "Operating"}),
         {false},
         {{ops, 0, 1}}},
    };
    for (const ScoresCase& c : cases) {
        EXPECT_EQ(topics::topicScores(c.perPosition, c.right), c.expected) << c.name;
    }
}

TEST(TopicScores, LineReadsTopicRightOfAsked) {
    EXPECT_EQ(topics::scoreLine({QStringLiteral("Commission's Rules"), 5, 6}),
              QStringLiteral("Commission's Rules: 5 of 6"));
    EXPECT_EQ(topics::scoreLine({QStringLiteral("Commission's Rules"), 5, 6, 5}),
              QStringLiteral("Commission's Rules: 5 of 6 (at least 5)"));
}

// A first-level node's At least goes on its line; a deeper node's line
// follows that of its first level, after the deeper ones already there; a
// line without an At least stays unmarked.
TEST(TopicScores, AtLeastMarksTheLinesOfItsNodes) {
    const QString rules = QStringLiteral("Rules");
    const QString ops = QStringLiteral("Operating");
    const QString math = QStringLiteral("Math");
    const std::vector<topics::TopicScore> lines = {{ops, 2, 3}, {rules, 3, 4}, {math, 1, 1}};
    const auto At = [](const char* node, qint32 count, qint32 right, qint32 asked) {
        return run::scoring::AtLeastScore{TopicPath::fromFileForm(QString::fromUtf8(node)), count,
                                          right, asked};
    };
    const struct {
        const char* name;
        std::vector<run::scoring::AtLeastScore> atLeast;
        std::vector<topics::TopicScore> expected;
    } cases[] = {
        {"none", {}, lines},
        {"a first level", {At("Rules", 3, 3, 4)}, {{ops, 2, 3}, {rules, 3, 4, 3}, {math, 1, 1}}},
        {"deeper nodes",
         {At("Rules/Bands", 1, 1, 2), At("Operating/Q codes", 2, 1, 2),
          At("Rules/Purpose", 1, 2, 2)},
         {{ops, 2, 3},
          {QStringLiteral("Operating \u203A Q codes"), 1, 2, 2},
          {rules, 3, 4},
          {QStringLiteral("Rules \u203A Bands"), 1, 2, 1},
          {QStringLiteral("Rules \u203A Purpose"), 2, 2, 1},
          {math, 1, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topics::withAtLeast(lines, c.atLeast), c.expected) << c.name;
    }
}

// A node holds its own questions and its children's, not its siblings' or
// those of a longer name that starts the same.
TEST(TopicTree, QuestionsUnderAnyChosenNode) {
    const std::vector<TopicPath> perQuestion =
        Paths({"Rules/Bands", "Rules", "Rulesets", "", "Math/Ohm", "Rules/Bands/HF"});
    const struct {
        std::vector<TopicPath> nodes;
        std::vector<qint32> expected;
    } cases[] = {
        {Paths({"Rules"}), {0, 1, 5}},
        {Paths({"Rules/Bands"}), {0, 5}},
        {Paths({"Math/Ohm", "Rules/Bands/HF"}), {4, 5}},
        {Paths({"Rules", "Rules/Bands"}), {0, 1, 5}},
        {Paths({"Nothing"}), {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topics::questionsUnder(perQuestion, c.nodes), c.expected)
            << (c.nodes.empty() ? QString() : c.nodes[0].fileForm()).toStdString();
    }
}

memory::StatsRow Asked(qint32 number, double recall, bool due) {
    memory::StatsRow r;
    r.number = number;
    r.asked = true;
    r.seen = 1;
    r.recall = recall;
    r.dueNow = due;
    return r;
}

memory::StatsRow NeverAsked(qint32 number) {
    memory::StatsRow r;
    r.number = number;
    return r;
}

// A node counts its own questions and its children's; the mean recall is of
// the questions seen, none when none was; questions without a topic are in no
// row. Parents come before their children.
TEST(TopicStats, RowPerNodeCountsItsQuestionsAndItsChildrens) {
    const std::vector<TopicPath> perQuestion =
        Paths({"Rules/Bands", "Rules", "", "Math", "Rules/Bands", "Rules/Power"});
    // In another order than the questions': rows come sorted as a view left them.
    const std::vector<memory::StatsRow> rows = {
        Asked(5, 0.5, true), NeverAsked(4),       Asked(1, 0.9, false),
        Asked(3, 0.1, true), Asked(2, 0.7, true), NeverAsked(6),
    };
    const std::vector<topics::TopicStatsRow> stats = topics::topicStats(rows, perQuestion);
    ASSERT_EQ(stats.size(), 4u);
    const struct {
        const char* node;
        qint32 questions, seen;
        std::optional<double> mean;
        qint32 due;
    } expected[] = {
        {"Math", 1, 0, std::nullopt, 0},
        {"Rules", 4, 3, (0.5 + 0.9 + 0.7) / 3, 2},
        {"Rules/Bands", 2, 2, (0.5 + 0.9) / 2, 1},
        {"Rules/Power", 1, 0, std::nullopt, 0},
    };
    for (std::size_t i = 0; i < stats.size(); ++i) {
        SCOPED_TRACE(expected[i].node);
        EXPECT_EQ(stats[i].node, TopicPath::fromFileForm(QString::fromUtf8(expected[i].node)));
        EXPECT_EQ(stats[i].questions, expected[i].questions);
        EXPECT_EQ(stats[i].seen, expected[i].seen);
        ASSERT_EQ(stats[i].meanRecall.has_value(), expected[i].mean.has_value());
        if (expected[i].mean) {
            EXPECT_DOUBLE_EQ(*stats[i].meanRecall, *expected[i].mean);
        }
        EXPECT_EQ(stats[i].due, expected[i].due);
    }
}

}  // namespace
