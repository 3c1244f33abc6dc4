// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// What a run would score if it were sat now (or on some later day): a run
// draws N of the exam's M questions uniformly, and each drawn question is
// right on its own with its recall. The number right, X, then has the mean
// N·p̄ and the variance N·mean(p(1−p)) + N·σ²·(M−N)/(M−1), p̄ and σ² being
// the mean and population variance of the recalls.
namespace forecast {

// The exact distribution is worked out while M·N² stays at or below this;
// beyond it the normal approximation takes over.
inline constexpr double kExactLimit = 1e7;

enum class Method { Exact, Normal };

// What the forecast says of one run of N questions.
struct Figures {
    double expected = 0;    // percent: 100·E[X]/N
    double low = 0;         // percent: the smallest k with P(X ≤ k) ≥ 0.1, as 100·k/N
    double high = 0;        // percent: the smallest k with P(X ≤ k) ≥ 0.9, as 100·k/N
    double passChance = 0;  // P(X ≥ k*), 0 to 1
    Method method = Method::Exact;
};

// The smallest number right of `questions` that passes by the program's own
// rule for `passMark`, or questions + 1 when none does.
qint32 passingRight(qint32 questions, const QString& passMark);

// P(X = k) for k = 0..questions, by a dynamic programme over the questions
// considered, drawn and right: question i is drawn with probability
// (N − drawn)/(M − i), so every figure stays a probability. Takes M·N²/2
// steps. `questions` is at most recall.size().
std::vector<double> exactDistribution(const std::vector<double>& recall, qint32 questions);

// The mean and variance of X.
struct Moments {
    double mean = 0;
    double variance = 0;
};
Moments momentsOf(const std::vector<double>& recall, qint32 questions);

// P(X ≤ k) by the normal approximation with continuity correction. A variance
// of 0 means X is certain: then the mean, rounded, decides.
double normalAtMost(const Moments& moments, double k);

// The method M·N² asks for, given the limit for exact figures.
Method methodFor(qsizetype examQuestions, qint32 questions, double exactLimit = kExactLimit);

// The figures of a run of `questions` drawn from questions with these recalls
// (one per question of the exam, each 0 to 1), passed by `passMark`. With no
// question to draw (questions < 1 or more than there are), everything is 0.
Figures figures(const std::vector<double>& recall, qint32 questions, const QString& passMark,
                Method method);
inline Figures figures(const std::vector<double>& recall, qint32 questions,
                       const QString& passMark) {
    return figures(recall, questions, passMark,
                   methodFor(static_cast<qsizetype>(recall.size()), questions));
}

}  // namespace forecast
