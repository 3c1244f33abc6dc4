// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

#include "core/memory/Fsrs.h"

// The formulas of FSRS-6, written once over the number type: in doubles they
// are the scheduler's (Fsrs.cpp), over a number that carries its derivatives
// (fit/Dual.h) they give the gradient that fitting the weights follows.
//
// The scheduler keeps eight decimals of each figure where the reference
// implementation does; a formula takes how it rounds as its first template
// argument: EightDecimals for the scheduler, Exact (the default) for the fit,
// which must not round away its small steps.
namespace memory::formulas {

// The 21 weights, w0 to w20, in numbers of type T: the scheduler's
// memory::Weights in doubles, an array of them in any other number.
template <typename T>
using Weights = std::conditional_t<std::is_same_v<T, double>, memory::Weights, std::array<T, 21>>;

inline constexpr memory::Weights kDefaultWeights{};

// The number type of weights W.
template <typename W>
using NumberOf = std::remove_cvref_t<decltype(std::declval<const W&>()[0])>;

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

template <typename Round = Exact, typename W, typename T = NumberOf<W>>
Curve<T> curve(const W& w) {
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

template <typename W, typename T = NumberOf<W>>
T initialStability(const W& w, Grade g) {
    return maxOf(T(w[g - 1]), T(0.1));
}

template <typename Round = Exact, typename W, typename T = NumberOf<W>>
T initialDifficulty(const W& w, Grade g) {
    using std::exp;
    return Round{}(w[4] - exp(static_cast<double>(g - 1) * w[5]) + 1.0);
}

// Smaller steps near 10, then a pull back toward the difficulty of a first
// Easy.
template <typename Round = Exact, typename W, typename T = NumberOf<W>>
T nextDifficulty(const W& w, const std::type_identity_t<T>& d, Grade g) {
    const T delta = -w[6] * static_cast<double>(g - 3);
    const T damped = d + Round{}(delta * (10.0 - d) / 9.0);
    const T reverted = Round{}(w[7] * initialDifficulty<Round>(w, kEasy) + (1.0 - w[7]) * damped);
    return clampTo(reverted, 1.0, 10.0);
}

// The stability after a review that was recalled, at recall r.
template <typename Round = Exact, typename W, typename T = NumberOf<W>>
T recallStability(const W& w, const std::type_identity_t<T>& d, const std::type_identity_t<T>& s,
                  const std::type_identity_t<T>& r, Grade g) {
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
template <typename Round = Exact, typename W, typename T = NumberOf<W>>
T forgetStability(const W& w, const std::type_identity_t<T>& d, const std::type_identity_t<T>& s,
                  const std::type_identity_t<T>& r) {
    using std::exp;
    using std::pow;
    const T after = w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp((1.0 - r) * w[14]);
    return minOf(maxOf(s, T(kMinStability)), Round{}(clampTo(after, kMinStability, kMaxStability)));
}

}  // namespace memory::formulas
