// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cmath>

// The formulas of FSRS-6, written once over the number type: in doubles they
// are the scheduler's (Fsrs.h), over a number that carries its derivatives
// (fit/Dual.h) they give the gradient that fitting the weights follows.
//
// The scheduler keeps eight decimals of each figure where the reference
// implementation does; a formula takes how it rounds as its first template
// argument: EightDecimals for the scheduler, Exact (the default) for the fit,
// which must not round away its small steps.
namespace memory::formulas {

// FSRS-6's 21 weights, w0 to w20.
template <typename T>
using Weights = std::array<T, 21>;

inline constexpr Weights<double> kDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36500.0;

enum Grade : int { kAgain = 1, kHard = 2, kGood = 3, kEasy = 4 };

struct Exact {
    template <typename T>
    T operator()(const T& x) const {
        return x;
    }
};

struct EightDecimals {
    double operator()(double x) const { return std::round(x * 1e8) / 1e8; }
};

// std::max, std::min and std::clamp, for any number that compares: a bound
// that is taken has no derivative.
template <typename T>
T maxOf(const T& a, const T& b) {
    return a < b ? b : a;
}
template <typename T>
T minOf(const T& a, const T& b) {
    return b < a ? b : a;
}
template <typename T>
T clampTo(const T& x, double low, double high) {
    return x < low ? T(low) : high < x ? T(high) : x;
}

// R = (1 + factor·t/S)^decay, with decay = −w20 and the factor chosen so that
// R = 0.9 when t = S.
template <typename T>
struct Curve {
    T factor;
    T decay;
};

template <typename Round = Exact, typename T>
Curve<T> curve(const Weights<T>& w) {
    using std::pow;
    const T decay = -w[20];
    return {Round{}(pow(0.9, 1.0 / decay) - 1.0), decay};
}

// The recall `days` days after a review that left stability `stability`.
template <typename T>
T recallAfter(const Curve<T>& c, double days, const T& stability) {
    using std::pow;
    if (stability <= 0.0) return T(0.0);
    return pow(1.0 + c.factor * std::max(days, 0.0) / stability, c.decay);
}

template <typename T>
T initialStability(const Weights<T>& w, Grade g) {
    return maxOf(w[g - 1], T(0.1));
}

template <typename Round = Exact, typename T>
T initialDifficulty(const Weights<T>& w, Grade g) {
    using std::exp;
    return Round{}(w[4] - exp(static_cast<double>(g - 1) * w[5]) + 1.0);
}

// Smaller steps near 10, then a pull back toward the difficulty of a first
// Easy.
template <typename Round = Exact, typename T>
T nextDifficulty(const Weights<T>& w, const T& d, Grade g) {
    const T delta = -w[6] * static_cast<double>(g - 3);
    const T damped = d + Round{}(delta * (10.0 - d) / 9.0);
    const T reverted = Round{}(w[7] * initialDifficulty<Round>(w, kEasy) + (1.0 - w[7]) * damped);
    return clampTo(reverted, 1.0, 10.0);
}

// The stability after a review that was recalled, at recall r.
template <typename Round = Exact, typename T>
T recallStability(const Weights<T>& w, const T& d, const T& s, const T& r, Grade g) {
    using std::exp;
    using std::pow;
    const T hardPenalty = g == kHard ? w[15] : T(1.0);
    const T easyBonus = g == kEasy ? w[16] : T(1.0);
    const T grown = s * (1.0 + exp(w[8]) * (11.0 - d) * pow(s, -w[9]) *
                                   (exp((1.0 - r) * w[10]) - 1.0) * hardPenalty * easyBonus);
    return Round{}(clampTo(grown, kMinStability, kMaxStability));
}

// The stability after a lapse, at recall r. A lapse never makes a memory more
// stable than it was.
template <typename Round = Exact, typename T>
T forgetStability(const Weights<T>& w, const T& d, const T& s, const T& r) {
    using std::exp;
    using std::pow;
    const T after = w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp((1.0 - r) * w[14]);
    return minOf(maxOf(s, T(kMinStability)), Round{}(clampTo(after, kMinStability, kMaxStability)));
}

}  // namespace memory::formulas
