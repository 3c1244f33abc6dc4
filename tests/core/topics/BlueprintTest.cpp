// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "TopicPaths.h"
#include "core/topics/Blueprint.h"
#include "core/topics/TopicsMessages.h"

namespace {

using exam::TopicPath;
using topics::Refusal;
using topics::Rule;

// Three questions under Rules (two of them in Rules/Purpose), two under
// Operating, one without a topic.
std::vector<TopicPath> Exam() {
    // Index i is question i's topic, so Rules holds questions 0, 2 and 4, Rules/Purpose holds 0
    // and 4, Operating holds 1 and 5, and Operating/Q codes holds 5 alone; the counts in the cases
    // below, such as the 3 for Rules, come from these indices.
    return {Path("Rules/Purpose"), Path("Operating"),        Path("Rules"), Path(""),
            Path("Rules/Purpose"), Path("Operating/Q codes")};
}

// One row: the rules in the order they are written, and the refusals refusalsOf must give for
// them, in order; an empty expected list means the blueprint stands.
struct RefusalCase {
    const char* name;
    std::vector<Rule> rules;
    // A refusal carries why, the node, the node it clashes with, and for TooFewQuestions the
    // number of questions under the node: 3 for Rules, 0 for Nowhere or Rul.
    std::vector<Refusal> expected;
};

// Rules read as {Per run, At least, node}. A Per run of 0 escapes the node checks: it stands on a
// node nothing holds and under another rule's node. A Nested refusal names the later rule's node
// first, then the earlier one's, whichever is the parent.
TEST(Blueprint, RefusesEachBrokenRuleNamingItsNodes) {
    const std::vector<RefusalCase> cases = {
        {"one from each", {{1, 1, Path("Rules")}, {1, std::nullopt, Path("Operating")}}, {}},
        {"every question of a node", {{3, 3, Path("Rules")}}, {}},
        {"a rule of nothing", {{0, std::nullopt, Path("Nowhere")}}, {}},
        {"at least without per run",
         {{0, 1, Path("Rules")}},
         {{Refusal::Why::AtLeastWithoutPerRun, Path("Rules")}}},
        {"at least above per run",
         {{2, 3, Path("Rules")}},
         {{Refusal::Why::AtLeastAbovePerRun, Path("Rules")}}},
        {"nested",
         {{1, std::nullopt, Path("Rules")}, {1, std::nullopt, Path("Rules/Purpose")}},
         {{Refusal::Why::Nested, Path("Rules/Purpose"), Path("Rules")}}},
        {"a parent after its child, beside a sibling of its own",
         {{1, std::nullopt, Path("Rules/Purpose")},
          {1, std::nullopt, Path("Operating")},
          {1, std::nullopt, Path("Rules")}},
         {{Refusal::Why::Nested, Path("Rules"), Path("Rules/Purpose")}}},
        {"the same node twice",
         {{1, std::nullopt, Path("Operating")}, {2, std::nullopt, Path("Operating")}},
         {{Refusal::Why::Nested, Path("Operating"), Path("Operating")}}},
        {"a nested node without per run stands",
         {{1, std::nullopt, Path("Rules")}, {0, std::nullopt, Path("Rules/Purpose")}},
         {}},
        {"more than the node holds",
         {{4, std::nullopt, Path("Rules")}},
         {{Refusal::Why::TooFewQuestions, Path("Rules"), {}, 3}}},
        {"a node no question has",
         {{1, std::nullopt, Path("Nowhere")}},
         {{Refusal::Why::TooFewQuestions, Path("Nowhere"), {}, 0}}},
        {"a level's name is not its prefix",
         {{3, std::nullopt, Path("Rul")}},
         {{Refusal::Why::TooFewQuestions, Path("Rul"), {}, 0}}},
    };
    // Exam() is built afresh for each case, so every row sees the same six questions.
    for (const RefusalCase& c : cases) {
        EXPECT_EQ(topics::refusalsOf(c.rules, Exam()), c.expected) << c.name;
    }
}

// Operating and Rules/Purpose are not nested, and Rules asks 0, so every rule here stands.
TEST(Blueprint, PartsHoldTheQuestionsUnderEachNodeOnlyWhenEveryRuleStands) {
    const std::vector<Rule> rules = {{1, std::nullopt, Path("Operating")},
                                     {0, std::nullopt, Path("Rules")},
                                     {2, 1, Path("Rules/Purpose")}};
    // The rule for Rules asks 0 and gives no part; the two parts left keep the rules' order.
    const std::vector<topics::Part> parts = topics::partsOf(rules, Exam());
    ASSERT_EQ(parts.size(), 2U);
    // Question 5 is under Operating/Q codes and counts under Operating too.
    EXPECT_EQ(parts[0], (topics::Part{Path("Operating"), 1, std::nullopt, {1, 5}}));
    EXPECT_EQ(parts[1], (topics::Part{Path("Rules/Purpose"), 2, 1, {0, 4}}));
    // The sum of the parts' Per runs: 1 + 2.
    EXPECT_EQ(topics::questionsPerRun(parts), 3);

    // Rules/Purpose holds only 2 questions, so this rule is refused and partsOf gives no parts at
    // all rather than a partial draw.
    EXPECT_TRUE(topics::partsOf({{3, std::nullopt, Path("Rules/Purpose")}}, Exam()).empty());
    // An empty result does not by itself mean a refusal: this rule stands, yet asks for nothing.
    EXPECT_TRUE(topics::partsOf({{0, std::nullopt, Path("Rules")}}, Exam()).empty());
}

TEST(Blueprint, EachOfLevelGivesEveryNodeOfThatLevelItsPerRun) {
    // Nodes come sorted by name, not by first use: Rules/Purpose is question 0's topic, yet Rules
    // comes after Operating.
    EXPECT_EQ(topics::eachOfLevel(Exam(), 1, 1),
              (std::vector<Rule>{{1, std::nullopt, Path("Operating")},
                                 {1, std::nullopt, Path("Rules")}}));
    EXPECT_EQ(topics::eachOfLevel(Exam(), 2, 2),
              (std::vector<Rule>{{2, std::nullopt, Path("Operating/Q codes")},
                                 {2, std::nullopt, Path("Rules/Purpose")}}));
    EXPECT_TRUE(topics::eachOfLevel(Exam(), 1, 3).empty());
}

// Each refusal is one sentence naming its nodes as the windows show them.
TEST(Blueprint, EachRefusalIsToldNamingItsNodes) {
    using Why = Refusal::Why;
    // Levels are shown joined by " › " (U+203A), and the count's noun goes singular at 1.
    const struct {
        Refusal refusal;
        const char* told;
    } cases[] = {
        {{Why::AtLeastWithoutPerRun, Path("Rules/Purpose")},
         "Rules \u203A Purpose: At least needs a Per run."},
        {{Why::AtLeastAbovePerRun, Path("Commission's Rules")},
         "Commission's Rules: At least is above Per run."},
        {{Why::Nested, Path("Rules/Purpose"), Path("Rules")},
         "Rules and Rules \u203A Purpose both have a Per run, but one is under the other."},
        {{Why::Nested, Path("Operating"), Path("Operating")}, "Operating has a Per run twice."},
        {{Why::TooFewQuestions, Path("Rules"), {}, 3},
         "Rules: Per run is above the 3 questions under it."},
        {{Why::TooFewQuestions, Path("Operating"), {}, 1},
         "Operating: Per run is above the 1 question under it."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topics::refusalMessage(c.refusal).toStdString(), c.told);
    }
    // The status is not ok, and its message ends with a blank line and then each refusal's
    // sentence on a line of its own, in the order given; only that tail is checked here.
    const exam::Status s = topics::refusedBlueprint({cases[1].refusal, cases[4].refusal},
                                                    QStringLiteral("/exams/ham.topics"));
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(
        s.message().endsWith(QStringLiteral("\n\nCommission's Rules: At least is above "
                                            "Per run.\nRules: Per run is above the 3 "
                                            "questions under it.")))
        << s.message().toStdString();
}

}  // namespace
