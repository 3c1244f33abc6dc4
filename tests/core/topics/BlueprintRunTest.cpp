// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Records.h"
#include "core/exam/AnswerCoding.h"
#include "core/topics/BlueprintRun.h"

namespace {

using exam::TopicPath;
using topics::Rule;

TopicPath Path(const QString& fileForm) { return TopicPath::fromFileForm(fileForm); }

struct DrawCase {
    const char* name;
    std::vector<TopicPath> perQuestion;
    std::vector<Rule> rules;
};

// `groups` first-level topics G1.. of `size` questions each.
std::vector<TopicPath> Groups(int groups, int size) {
    std::vector<TopicPath> perQuestion;
    for (int g = 1; g <= groups; ++g) {
        for (int i = 0; i < size; ++i) perQuestion.push_back(Path(QStringLiteral("G%1").arg(g)));
    }
    return perQuestion;
}

std::vector<Rule> OneFromEach(int groups) {
    std::vector<Rule> rules;
    for (int g = 1; g <= groups; ++g) {
        rules.push_back({1, std::nullopt, Path(QStringLiteral("G%1").arg(g))});
    }
    return rules;
}

// Every draw asks exactly each part's Per run of the questions under it,
// none twice and none from outside the parts, whatever the seed.
TEST(BlueprintRun, DrawsEachPartsCountFromUnderItsNodeAlone) {
    const std::vector<DrawCase> cases = {
        {"one from each of 35 groups", Groups(35, 3), OneFromEach(35)},
        {"counts of their own beside questions outside every part",
         {Path("Rules/Purpose"), Path("Rules"), Path("Operating"), Path(""), Path("Rules/Bands"),
          Path("Operating/Q codes"), Path("Math"), Path("Rules/Purpose"), Path("Operating"),
          Path("Math/Ohm")},
         {{3, 2, Path("Rules")},
          {1, std::nullopt, Path("Operating/Q codes")},
          {2, std::nullopt, Path("Math")}}},
        {"every question of a node, and a deeper node beside its parent's sibling",
         {Path("A/x"), Path("A/y"), Path("B"), Path("A/x"), Path("B/z")},
         {{2, std::nullopt, Path("A/x")}, {2, 2, Path("B")}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<topics::Part> parts = topics::partsOf(c.rules, c.perQuestion);
        ASSERT_FALSE(parts.empty()) << "the rules stand";
        for (quint64 seed = 1; seed <= 40; ++seed) {
            run::DrawGenerator generator(seed);
            const std::vector<qint32> order = topics::drawParts(parts, generator);
            ASSERT_EQ(static_cast<qint32>(order.size()), topics::questionsPerRun(parts));
            std::set<qint32> seen;
            std::map<TopicPath, qint32> perNode;
            for (const qint32 q : order) {
                EXPECT_TRUE(seen.insert(q).second) << "question " << q << " drawn twice";
                bool under = false;
                for (const topics::Part& p : parts) {
                    if (std::ranges::find(p.questions, q) == p.questions.end()) continue;
                    ++perNode[p.node];
                    under = true;
                }
                EXPECT_TRUE(under) << "question " << q << " is under no part";
            }
            for (const topics::Part& p : parts) {
                EXPECT_EQ(perNode[p.node], p.perRun) << p.node.fileForm().toStdString();
            }
            EXPECT_TRUE(topics::isDrawOf(parts, order));
        }
    }
}

// The draw is random within each part and across them: every question of a
// part comes up, a part is not always asked first, and one seed draws alike.
TEST(BlueprintRun, DrawsAtRandomAndRepeatablyFromOneSeed) {
    const std::vector<TopicPath> perQuestion = Groups(2, 5);
    const std::vector<topics::Part> parts = topics::partsOf(
        {{2, std::nullopt, Path("G1")}, {2, std::nullopt, Path("G2")}}, perQuestion);
    run::DrawGenerator generator(17);
    std::set<qint32> drawn;
    std::set<qint32> first;
    for (int i = 0; i < 200; ++i) {
        const std::vector<qint32> order = topics::drawParts(parts, generator);
        drawn.insert(order.begin(), order.end());
        first.insert(order.front() < 5 ? 1 : 2);
    }
    EXPECT_EQ(drawn.size(), 10U);
    EXPECT_EQ(first.size(), 2U);

    run::DrawGenerator one(5);
    run::DrawGenerator same(5);
    EXPECT_EQ(topics::drawParts(parts, one), topics::drawParts(parts, same));
}

// A kept run counts as a draw of the blueprint only when it asks what the
// blueprint draws: each part's count, nothing else, nothing twice.
TEST(BlueprintRun, IsDrawOfOnlyAnOrderOfEachPartsCount) {
    // A: questions 0-2, B: 3-4, 5 under neither.
    const std::vector<topics::Part> parts = {{Path("A"), 2, std::nullopt, {0, 1, 2}},
                                             {Path("B"), 1, 1, {3, 4}}};
    const struct {
        const char* name;
        std::vector<qint32> order;
        bool isDraw;
    } cases[] = {
        {"the parts' counts", {4, 0, 2}, true},
        {"another order of them", {1, 2, 3}, true},
        {"one short", {0, 3}, false},
        {"one too many of a part", {0, 1, 2, 3}, false},
        {"one outside every part", {0, 1, 3, 5}, false},
        {"one twice", {0, 0, 3}, false},
        {"one part's in place of another's", {0, 1, 2}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(topics::isDrawOf(parts, c.order), c.isDraw) << c.name;
}

// A Run of the blueprint asks the sum of its counts against the time limit
// typed and is judged by its At least rules beside the pass mark.
TEST(BlueprintRun, RunAsksTheSumAndIsJudgedByItsAtLeast) {
    const exam::Exam six = MakeExam(QStringLiteral("/nowhere/"),
                                    {.name = QStringLiteral("Six"), .pass = "50"}, SixQuestions());
    const std::vector<topics::Part> parts = topics::partsOf(
        {{2, 2, Path("Rules")}, {2, std::nullopt, Path("Math")}},
        {Path("Rules"), Path("Math"), Path("Rules/Bands"), Path("Math"), Path("Rules"), Path("")});
    ASSERT_EQ(parts.size(), 2U);
    run::DrawGenerator generator(3);
    run::ExamRun r = topics::blueprintRun(six, parts, QStringLiteral("12"), generator, 99);
    EXPECT_EQ(r.count(), 4);
    EXPECT_EQ(r.numQuestionText(), QStringLiteral("4"));
    EXPECT_EQ(r.secondsLeft(), 12 * 60);
    EXPECT_TRUE(topics::isDrawOf(parts, r.drawOrder()));
    EXPECT_EQ(r.atLeast(), (std::vector<run::scoring::AtLeast>{{Path("Rules"), 2, {0, 2, 4}}}));

    // Every Math question right, one Rules question right: 3 of 4 passes the
    // mark, but not Rules's At least of 2.
    exam::answer::Screen choiceA;
    choiceA.options[0] = true;
    bool oneRulesRight = false;
    for (qint32 p = 0; p < r.count(); ++p) {
        r.jump(p);
        const bool isRules = r.questionIndex(p) % 2 == 0;
        if (!isRules || !oneRulesRight) r.answer(choiceA);
        oneRulesRight = oneRulesRight || isRules;
    }
    const run::ExamRun::Score score = r.score();
    EXPECT_EQ(score.rightCount, 3);
    EXPECT_FALSE(score.passed);
    EXPECT_EQ(score.atLeast, (std::vector<run::scoring::AtLeastScore>{{Path("Rules"), 2, 1, 2}}));
}

}  // namespace
