// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "TopicPaths.h"
#include "core/forecast/BlueprintForecast.h"
#include "core/forecast/TopicReadiness.h"

namespace {

using exam::TopicPath;
using forecast::BlueprintFigures;
using forecast::Method;
using topics::Part;

// A part of `perRun` drawn from the questions `questions`.
Part PartOf(const char* node, qint32 perRun, std::optional<qint32> atLeast,
            std::vector<qint32> questions) {
    // The braces follow Part's field order: node, Per run, optional At least, then indices into
    // the recall vector.
    return {Path(node), perRun, atLeast, std::move(questions)};
}

// What every draw of every part and every outcome of the drawn questions
// give, enumerated one by one.
struct Enumerated {
    std::vector<double> total;       // P(X = k)
    std::vector<double> passing;     // P(X = k and every At least met)
    std::vector<double> atLeastMet;  // per part, P(its At least met); 0 without one
};

// Every subset of Per run questions in each part is walked, and each subset is weighted equally
// within its part. For each full combination of draws, every right and wrong pattern of the asked
// questions is walked as a bitmask. Cost grows as two to the power of each part's question count
// times two to the power of the questions asked, so only small blueprints are usable.
Enumerated Enumerate(const std::vector<double>& recall, const std::vector<Part>& parts) {
    // n is the run length, the sum of every part's Per run, so counts right range over 0..n.
    qint32 n = 0;
    for (const Part& p : parts) n += p.perRun;
    Enumerated e{std::vector<double>(static_cast<std::size_t>(n) + 1, 0.0),
                 std::vector<double>(static_cast<std::size_t>(n) + 1, 0.0),
                 std::vector<double>(parts.size(), 0.0)};
    // drawn[i] holds the questions currently chosen for part i. The recursion fills one part per
    // level before scoring the whole run.
    std::vector<std::vector<qint32>> drawn(parts.size());
    std::function<void(std::size_t, double)> choose = [&](std::size_t part, double weight) {
        // Once every part is drawn, weight is the chance of this whole combination of draws.
        if (part == parts.size()) {
            std::vector<std::pair<std::size_t, qint32>> asked;  // (part, question)
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (const qint32 q : drawn[i]) asked.emplace_back(i, q);
            }
            // Bit j of outcome says whether asked[j] was right. For example, with three asked,
            // outcome 5 (binary 101) means the first and third were right and the second wrong.
            for (unsigned outcome = 0; outcome < (1u << asked.size()); ++outcome) {
                double c = weight;
                std::vector<qint32> rightIn(parts.size(), 0);
                for (std::size_t j = 0; j < asked.size(); ++j) {
                    const double p = recall[static_cast<std::size_t>(asked[j].second)];
                    const bool right = (outcome >> j) & 1u;
                    // c becomes the chance of this draw and this outcome: the product of p for
                    // each right answer and 1 − p for each wrong one.
                    c *= right ? p : 1.0 - p;
                    if (right) ++rightIn[asked[j].first];
                }
                // The number right is the count of set bits in the outcome.
                const auto k = static_cast<std::size_t>(__builtin_popcount(outcome));
                e.total[k] += c;
                bool met = true;
                // A part without an At least neither adds to atLeastMet nor blocks passing.
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (!parts[i].atLeast) continue;
                    if (rightIn[i] >= *parts[i].atLeast) {
                        e.atLeastMet[i] += c;
                    } else {
                        met = false;
                    }
                }
                // passing holds only outcomes that meet every At least, whatever the pass mark.
                // The mark is applied later, when summing from the passing count upward.
                if (met) e.passing[k] += c;
            }
            return;
        }
        const Part& p = parts[part];
        const auto m = static_cast<int>(p.questions.size());
        // draws counts the C(m, Per run) subsets so that each gets 1/draws of the weight. For
        // example, a part of 4 questions drawing 2 has 6 draws, each weighted 1/6.
        int draws = 0;
        for (unsigned subset = 0; subset < (1u << m); ++subset) {
            if (__builtin_popcount(subset) == p.perRun) ++draws;
        }
        for (unsigned subset = 0; subset < (1u << m); ++subset) {
            if (__builtin_popcount(subset) != p.perRun) continue;
            // Clearing before refilling lets the same slot serve every sibling subset.
            drawn[part].clear();
            for (int i = 0; i < m; ++i) {
                if (subset & (1u << i))
                    drawn[part].push_back(p.questions[static_cast<std::size_t>(i)]);
            }
            // Parts are drawn independently, so their draw weights multiply down the recursion.
            choose(part + 1, weight / draws);
        }
    };
    choose(0, 1.0);
    return e;
}

// The smallest k with P(X ≤ k) ≥ q.
int QuantileOf(const std::vector<double>& chance, double q) {
    // P(X ≤ k) is accumulated until it reaches q. The 1e-12 slack keeps a quantile that sits
    // exactly on q from slipping to the next k through rounding in the sum.
    double atMost = 0;
    for (std::size_t k = 0; k < chance.size(); ++k) {
        atMost += chance[k];
        if (atMost >= q - 1e-12) return static_cast<int>(k);
    }
    return static_cast<int>(chance.size()) - 1;
}

// One row of the parameter table: a label, recall by question index, the parts, and the pass mark
// as text.
struct SmallBlueprint {
    const char* what;
    std::vector<double> recall;
    std::vector<Part> parts;
    const char* passMark;
};

// Lets gtest name a failing parameter by its label instead of dumping its bytes.
void PrintTo(const SmallBlueprint& c, std::ostream* os) { *os << c.what; }

class ExactBlueprint : public ::testing::TestWithParam<SmallBlueprint> {};

TEST_P(ExactBlueprint, AgreesWithEveryDrawEnumerated) {
    const SmallBlueprint& c = GetParam();
    const QString mark = QString::fromLatin1(c.passMark);
    const Enumerated e = Enumerate(c.recall, c.parts);
    // n is the run length, one less than the size of the enumerated distribution.
    const auto n = static_cast<qint32>(e.total.size()) - 1;
    const BlueprintFigures got = forecast::blueprintFigures(c.recall, c.parts, mark);

    double mean = 0;
    // mean is the expected number right; figures report it as a percent of n.
    for (std::size_t k = 0; k < e.total.size(); ++k) mean += static_cast<double>(k) * e.total[k];
    // passingRight turns the mark text into the smallest passing count. Summing passing from there
    // counts outcomes that both reach the mark and meet every At least.
    const int pass = forecast::passingRight(n, mark);
    double passChance = 0;
    for (int k = pass; k <= n; ++k) passChance += e.passing[static_cast<std::size_t>(k)];
    EXPECT_NEAR(got.figures.expected, 100.0 * mean / n, 1e-9);
    // low and high are the 10th and 90th percentiles of the total count as percents, read from the
    // distribution that ignores the At leasts. Both are k/n scaled, so they compare exactly.
    EXPECT_DOUBLE_EQ(got.figures.low, 100.0 * QuantileOf(e.total, 0.1) / n);
    EXPECT_DOUBLE_EQ(got.figures.high, 100.0 * QuantileOf(e.total, 0.9) / n);
    EXPECT_NEAR(got.figures.passChance, passChance, 1e-12);
    EXPECT_EQ(got.figures.method, Method::Exact);

    // One result row per part, in the order given.
    ASSERT_EQ(got.parts.size(), c.parts.size());
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const Part& p = c.parts[i];
        double sum = 0;
        for (const qint32 q : p.questions) sum += c.recall[static_cast<std::size_t>(q)];
        // A part draws Per run questions uniformly from its own list, so it expects Per run times
        // their mean recall right. For example, A over {0, 1, 2} drawing 2 gives 2 · (0.9 + 0.2 +
        // 0.6)/3 ≈ 1.133.
        const double right = p.perRun * sum / static_cast<double>(p.questions.size());
        EXPECT_EQ(got.parts[i].node, p.node);
        EXPECT_EQ(got.parts[i].drawn, p.perRun);
        EXPECT_NEAR(got.parts[i].expectedRight, right, 1e-12);
        EXPECT_NEAR(got.parts[i].expectedLost, p.perRun - right, 1e-12);
        // atLeastChance is set only for a part with an At least, and must equal that part's
        // enumerated chance of meeting it.
        if (p.atLeast) {
            ASSERT_TRUE(got.parts[i].atLeastChance) << i;
            EXPECT_NEAR(*got.parts[i].atLeastChance, e.atLeastMet[i], 1e-12) << i;
        } else {
            EXPECT_FALSE(got.parts[i].atLeastChance) << i;
        }
    }
}

// Recall by question index; each part picks its questions from these.
const std::vector<double> kRecall = {0.9, 0.2, 0.6, 0.5, 0.7, 0.95, 0.1, 0.4, 0.85, 0.3};

// "two parts, some questions in none" leaves indices 5 to 9 undrawn. A mark of "0" leaves the At
// leasts alone to decide passing. "101" needs more right than asked, so the enumerated pass chance
// is 0. "certain questions" mixes recalls of exactly 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactBlueprint,
    ::testing::Values(
        SmallBlueprint{"one part of every question",
                       kRecall,
                       {PartOf("All", 4, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
                       "50"},
        SmallBlueprint{
            "two parts, some questions in none",
            kRecall,
            {PartOf("A", 2, std::nullopt, {0, 1, 2}), PartOf("B", 1, std::nullopt, {3, 4})},
            "66"},
        SmallBlueprint{
            "an At least below the pass mark's share",
            kRecall,
            {PartOf("A", 2, 1, {0, 1, 2, 6}), PartOf("B", 3, std::nullopt, {3, 4, 5, 7})},
            "60"},
        SmallBlueprint{"every part with an At least",
                       kRecall,
                       {PartOf("A", 2, 2, {0, 5, 8}), PartOf("B", 2, 1, {1, 6, 9}),
                        PartOf("C", 1, 1, {2, 3, 4})},
                       "40"},
        SmallBlueprint{"a pass mark of nothing: the At leasts alone",
                       kRecall,
                       {PartOf("A", 3, 2, {0, 1, 2, 3}), PartOf("B", 2, 1, {4, 6, 7})},
                       "0"},
        SmallBlueprint{"one question a part",
                       kRecall,
                       {PartOf("A", 1, 1, {6}), PartOf("B", 1, std::nullopt, {1}),
                        PartOf("C", 1, std::nullopt, {9}), PartOf("D", 1, std::nullopt, {3})},
                       "75"},
        SmallBlueprint{"certain questions",
                       {1.0, 1.0, 0.0, 1.0, 0.0, 0.5},
                       {PartOf("A", 2, 1, {0, 1, 2}), PartOf("B", 2, std::nullopt, {3, 4, 5})},
                       "50"},
        SmallBlueprint{"a mark none reaches",
                       kRecall,
                       {PartOf("A", 2, std::nullopt, {0, 5}), PartOf("B", 1, 1, {8, 2})},
                       "101"}));

// One part over every question draws as a uniform run does.
TEST(BlueprintForecast, OnePartOverEveryQuestionIsTheUniformRun) {
    // 0.3 + 0.6·sin² gives 60 varied recalls between 0.3 and 0.9, the same on every run.
    std::vector<double> recall(60);
    for (std::size_t i = 0; i < recall.size(); ++i)
        recall[i] = 0.3 + 0.6 * std::sin(i) * std::sin(i);
    std::vector<qint32> all(recall.size());
    std::iota(all.begin(), all.end(), 0);
    const QString mark = QStringLiteral("62");
    // Each limit goes to both methodFor and runFigures, so the uniform and the one-part figures
    // are made by the same method under either limit.
    for (const double limit : {forecast::kExactLimit, 0.0}) {
        const forecast::Figures uniform =
            forecast::figures(recall, 25, mark, forecast::methodFor(60, 25, limit));
        const forecast::Figures f =
            forecast::runFigures(recall, 25, {PartOf("All", 25, std::nullopt, all)}, mark, limit);
        EXPECT_NEAR(f.expected, uniform.expected, 1e-9);
        EXPECT_DOUBLE_EQ(f.low, uniform.low);
        EXPECT_DOUBLE_EQ(f.high, uniform.high);
        EXPECT_NEAR(f.passChance, uniform.passChance, 1e-9);
        EXPECT_EQ(f.method, uniform.method);
    }
    // Without a blueprint runFigures is the uniform run of the questions asked.
    const forecast::Figures plain = forecast::runFigures(recall, 25, {}, mark);
    EXPECT_DOUBLE_EQ(plain.passChance, forecast::figures(recall, 25, mark).passChance);
}

// The stratified run of one question from each of 35 groups, 18 known at 0.9
// and 17 at 0.5, passed at 26 right (74 %): 37.6 %.
TEST(BlueprintForecast, OneFromEachOfThirtyFiveGroups) {
    // Each group holds one question and draws it, so every question is asked exactly once. The
    // draw is fixed; only the answers vary.
    std::vector<double> recall;
    std::vector<Part> parts;
    for (qint32 i = 0; i < 35; ++i) {
        recall.push_back(i < 18 ? 0.9 : 0.5);
        parts.push_back({TopicPath({QStringLiteral("Group %1").arg(i)}), 1, std::nullopt, {i}});
    }
    const BlueprintFigures f = forecast::blueprintFigures(recall, parts, QStringLiteral("74"));
    // 74 % of 35 is 25.9, so 26 right are needed.
    ASSERT_EQ(forecast::passingRight(35, QStringLiteral("74")), 26);
    EXPECT_NEAR(f.figures.passChance, 0.376, 0.0005);
    // With every question asked once, the expected count is the sum of the recalls: 18 · 0.9 + 17
    // · 0.5 = 24.7, about 70.6 %.
    EXPECT_NEAR(f.figures.expected, 100.0 * (18 * 0.9 + 17 * 0.5) / 35, 1e-9);
}

// An At least takes from the pass chance only: the expected percent, low and
// high stay those of the run without it, and with no pass mark to reach the
// pass chance is the chance of meeting every At least.
TEST(BlueprintForecast, AtLeastCutsOnlyThePassChance) {
    // Recalls rise from 0.35 by 0.015 to 0.935. The first 20 form the low part and the rest the
    // high part.
    std::vector<double> recall(40);
    for (std::size_t i = 0; i < recall.size(); ++i)
        recall[i] = 0.35 + 0.015 * static_cast<double>(i);
    std::vector<qint32> low(20);
    std::vector<qint32> high(20);
    std::iota(low.begin(), low.end(), 0);
    std::iota(high.begin(), high.end(), 20);
    const std::vector<Part> free = {PartOf("Low", 10, std::nullopt, low),
                                    PartOf("High", 8, std::nullopt, high)};
    // bound keeps the same draws as free but asks for at least 7 of 10 and 6 of 8.
    const std::vector<Part> bound = {PartOf("Low", 10, 7, low), PartOf("High", 8, 6, high)};
    // With "0" every count passes, so only the At leasts decide. With "80", 80 % of 18 is 14.4, so
    // 15 right are needed as well.
    for (const char* mark : {"0", "80"}) {
        const BlueprintFigures a =
            forecast::blueprintFigures(recall, free, QString::fromLatin1(mark));
        const BlueprintFigures b =
            forecast::blueprintFigures(recall, bound, QString::fromLatin1(mark));
        EXPECT_DOUBLE_EQ(a.figures.expected, b.figures.expected);
        EXPECT_DOUBLE_EQ(a.figures.low, b.figures.low);
        EXPECT_DOUBLE_EQ(a.figures.high, b.figures.high);
        EXPECT_LT(b.figures.passChance, a.figures.passChance) << mark;
        ASSERT_TRUE(b.parts[0].atLeastChance && b.parts[1].atLeastChance);
        // The parts are drawn and answered independently, so the chance of meeting both At leasts
        // is the product of the two.
        const double both = *b.parts[0].atLeastChance * *b.parts[1].atLeastChance;
        if (QString::fromLatin1(mark) == QStringLiteral("0")) {
            EXPECT_NEAR(b.figures.passChance, both, 1e-12);
        } else {
            // Mark 80 adds the count to the two At leasts, so the pass chance falls below their
            // product.
            EXPECT_LT(b.figures.passChance, both);
        }
    }
    // An At least of the whole Per run needs every drawn question right.
    const BlueprintFigures all = forecast::blueprintFigures(
        recall, {PartOf("Top", 3, 3, {37, 38, 39})}, QStringLiteral("0"));
    // Drawing 3 of 3 asks all three, so the part passes only if each is right: 0.905 · 0.92 ·
    // 0.935.
    EXPECT_NEAR(all.figures.passChance, recall[37] * recall[38] * recall[39], 1e-12);
}

// A part that cannot draw its Per run, or a blueprint of nothing, forecasts
// nothing.
TEST(BlueprintForecast, NothingToDrawGivesNothing) {
    // The first blueprint asks 3 from only 2 questions; the second has no parts at all.
    const std::vector<double> recall = {0.5, 0.6};
    for (const std::vector<Part>& parts :
         {std::vector<Part>{PartOf("A", 3, std::nullopt, {0, 1})}, std::vector<Part>{}}) {
        const BlueprintFigures f = forecast::blueprintFigures(recall, parts, QStringLiteral("0"));
        EXPECT_TRUE(f.parts.empty());
        EXPECT_EQ(f.figures.expected, 0.0);
        EXPECT_EQ(f.figures.passChance, 0.0);
    }
}

// A part of n of M questions drawn without repeats, and parts drawn on their
// own: what the forecast assumes, simulated run by run.
struct Simulated {
    double mean = 0;
    std::vector<double> atMost;   // P(X ≤ k)
    std::vector<double> passing;  // P(X = k and every At least met)
    std::vector<double> met;      // per part
};

// Each trial draws each part's Per run questions by a partial Fisher–Yates shuffle of that part's
// list. Each drawn question is then answered right when a uniform number falls below its recall.
// The lists keep their shuffled order across trials; each partial shuffle is still uniform from
// any starting order.
Simulated MonteCarlo(const std::vector<double>& recall, const std::vector<Part>& parts, int trials,
                     unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    qint32 n = 0;
    for (const Part& p : parts) n += p.perRun;
    std::vector<double> count(static_cast<std::size_t>(n) + 1, 0.0);
    Simulated s;
    s.passing.assign(count.size(), 0.0);
    s.met.assign(parts.size(), 0.0);
    std::vector<std::vector<qint32>> order;
    for (const Part& p : parts) order.push_back(p.questions);
    double total = 0;
    for (int t = 0; t < trials; ++t) {
        int right = 0;
        bool allMet = true;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::vector<qint32>& o = order[i];
            int rightHere = 0;
            for (int j = 0; j < parts[i].perRun; ++j) {
                // Swapping slot j with a uniform pick from j to the end draws without repeats.
                std::uniform_int_distribution<std::size_t> pick(static_cast<std::size_t>(j),
                                                                o.size() - 1);
                std::swap(o[static_cast<std::size_t>(j)], o[pick(random)]);
                if (uniform(random) <
                    recall[static_cast<std::size_t>(o[static_cast<std::size_t>(j)])])
                    ++rightHere;
            }
            right += rightHere;
            if (parts[i].atLeast) {
                if (rightHere >= *parts[i].atLeast) {
                    // met and passing add 1/trials per success, so they come out as chances
                    // directly. count is divided by trials only at the end.
                    s.met[i] += 1.0 / trials;
                } else {
                    allMet = false;
                }
            }
        }
        count[static_cast<std::size_t>(right)] += 1;
        if (allMet) s.passing[static_cast<std::size_t>(right)] += 1.0 / trials;
        total += right;
    }
    s.mean = total / trials;
    double sum = 0;
    // atMost holds the running sums of count/trials, that is P(X ≤ k).
    for (const double c : count) s.atMost.push_back(sum += c / trials);
    return s;
}

// Parts too large to work out exactly take the normal approximation, and the
// run still agrees with runs simulated part by part.
TEST(BlueprintApproximation, AgreesWithSimulatedRuns) {
    // The seeds fix both the recalls and the later simulation. pow(u, 0.4) skews recalls toward 1.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> recall(1200);
    for (double& p : recall) p = std::pow(uniform(random), 0.4);
    std::vector<Part> parts;
    const struct {
        const char* node;
        qint32 perRun;
        std::optional<qint32> atLeast;
    } shape[] = {{"A", 50, 38}, {"B", 80, std::nullopt}, {"C", 30, 21}, {"D", 40, std::nullopt}};
    for (std::size_t i = 0; i < std::size(shape); ++i) {
        std::vector<qint32> questions(300);
        // Part i gets its own 300 questions, indices 300·i to 300·i + 299, so no two parts share
        // one.
        std::iota(questions.begin(), questions.end(), static_cast<qint32>(300 * i));
        parts.push_back(PartOf(shape[i].node, shape[i].perRun, shape[i].atLeast, questions));
    }
    // Every part's M·n² is above 2·10^5.
    const double limit = 2e5;
    const QString mark = QStringLiteral("72");
    const BlueprintFigures f = forecast::blueprintFigures(recall, parts, mark, limit);
    ASSERT_EQ(f.figures.method, Method::Normal);
    const Simulated s = MonteCarlo(recall, parts, 20000, 23);
    // n is 50 + 80 + 30 + 40 = 200 per run, and point is one question in percent, 0.5.
    const qint32 n = 200;
    const double point = 100.0 / n;
    EXPECT_NEAR(f.figures.expected, 100.0 * s.mean / n, 0.2);
    // Returns the first k whose simulated P(X ≤ k) reaches q. low and high may differ from it by
    // one question, hence point · 1.01.
    const auto quantile = [&s](double q) {
        return static_cast<int>(
            std::find_if(s.atMost.begin(), s.atMost.end(), [q](double c) { return c >= q; }) -
            s.atMost.begin());
    };
    EXPECT_NEAR(f.figures.low, point * quantile(0.1), point * 1.01);
    EXPECT_NEAR(f.figures.high, point * quantile(0.9), point * 1.01);
    const int pass = forecast::passingRight(n, mark);
    double simulatedPass = 0;
    // Sums the simulated runs that reach the pass count and meet every At least.
    for (std::size_t k = static_cast<std::size_t>(pass); k < s.passing.size(); ++k)
        simulatedPass += s.passing[k];
    EXPECT_NEAR(f.figures.passChance, simulatedPass, 0.02);
    EXPECT_GT(f.figures.passChance, 0.05);  // a case where the tail is worth checking
    EXPECT_LT(f.figures.passChance, 0.95);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].atLeast) continue;
        ASSERT_TRUE(f.parts[i].atLeastChance);
        EXPECT_NEAR(*f.parts[i].atLeastChance, s.met[i], 0.02) << i;
        // Requiring simulated met chances between 0.1 and 0.9 keeps the At least comparison from
        // being trivially near 0 or 1.
        EXPECT_GT(s.met[i], 0.1);
        EXPECT_LT(s.met[i], 0.9);
    }
    // The exact programme gives nearly the same.
    const BlueprintFigures exact = forecast::blueprintFigures(recall, parts, mark);
    ASSERT_EQ(exact.figures.method, Method::Exact);
    EXPECT_NEAR(exact.figures.passChance, f.figures.passChance, 0.02);
}

// The discretised curve is a distribution on 0..n with the part's mean.
TEST(BlueprintApproximation, PartDistributionSumsToOneOnItsRange) {
    // 500 recalls rising from 0.2 by 0.0015, up to about 0.95.
    std::vector<double> recall(500);
    for (std::size_t i = 0; i < recall.size(); ++i)
        recall[i] = 0.2 + 0.0015 * static_cast<double>(i);
    // One chance for each count from 0 to 120.
    const std::vector<double> chance = forecast::partDistribution(recall, 120, Method::Normal);
    ASSERT_EQ(chance.size(), 121u);
    double sum = 0;
    double mean = 0;
    for (std::size_t k = 0; k < chance.size(); ++k) {
        EXPECT_GE(chance[k], 0.0);
        sum += chance[k];
        mean += static_cast<double>(k) * chance[k];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(mean, forecast::momentsOf(recall, 120).mean, 0.01);
    // A certain part puts everything on its one outcome.
    EXPECT_EQ(forecast::partDistribution({1.0, 1.0, 1.0}, 2, Method::Normal),
              (std::vector<double>{0.0, 0.0, 1.0}));
}

// Each node loses what its questions are expected to lose on the day: a
// part's node n·(1 − mean P), a node under it its share of the part's draw, a
// node under no part nothing, a parent the sum of what is under it.
TEST(TopicReadiness, LossesFollowTheBlueprintOrTheUniformRun) {
    //                                  0          1          2            3       4      5
    const std::vector<TopicPath> topics = {Path("A/x"), Path("A/y"), Path("A/y"),
                                           Path("B"),   Path("C"),   Path("")};
    // Recall by question index, aligned with topics.
    const std::vector<double> right = {0.9, 0.5, 0.7, 0.6, 0.2, 0.4};
    const std::vector<Part> parts = {PartOf("A", 2, 1, {0, 1, 2}),
                                     PartOf("B", 1, std::nullopt, {3})};
    const std::vector<forecast::TopicReadiness> r =
        forecast::topicReadiness(right, topics, parts, 3);
    ASSERT_EQ(r.size(), 5u);  // A, A/x, A/y, B, C
    // A draws 2 of its 3 questions, so it loses 2 · (1 − 0.7) = 0.6. A/x then gets 2/3 of 0.1, A/y
    // gets 2/3 of 0.8, and C, under no part, gets 0.
    const double aLost = 2.0 * (1.0 - (0.9 + 0.5 + 0.7) / 3);
    const struct {
        const char* node;
        double lost;
        bool hasAtLeast;
    } want[] = {{"A", aLost, true},
                {"A/x", 2.0 / 3 * 0.1, false},
                {"A/y", 2.0 / 3 * (0.5 + 0.3), false},
                {"B", 0.4, false},
                {"C", 0.0, false}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].node, Path(want[i].node));
        EXPECT_NEAR(r[i].lost, want[i].lost, 1e-12) << want[i].node;
        EXPECT_EQ(r[i].atLeastChance.has_value(), want[i].hasAtLeast) << want[i].node;
    }
    const BlueprintFigures f = forecast::blueprintFigures(right, parts, QStringLiteral("50"));
    // A node that is a part's own node must report exactly that part's At least chance and
    // expected loss.
    EXPECT_DOUBLE_EQ(*r[0].atLeastChance, *f.parts[0].atLeastChance);
    EXPECT_NEAR(r[0].lost, f.parts[0].expectedLost, 1e-12);

    // Without a blueprint, a run of 3 of the 6 asks each question half the time.
    const std::vector<forecast::TopicReadiness> u = forecast::topicReadiness(right, topics, {}, 3);
    ASSERT_EQ(u.size(), 5u);
    // Row 0 is A: half of each of its questions' losses, 0.5 · 0.9 = 0.45. Row 4 is C: 0.5 · (1 −
    // 0.2) = 0.4.
    EXPECT_NEAR(u[0].lost, 0.5 * (0.1 + 0.5 + 0.3), 1e-12);
    EXPECT_NEAR(u[4].lost, 0.5 * 0.8, 1e-12);
    for (const forecast::TopicReadiness& t : u) EXPECT_FALSE(t.atLeastChance);
}

}  // namespace
