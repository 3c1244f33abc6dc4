// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cmath>

// A number that carries its own derivatives: the value v and its partial
// derivatives d by N weights being fitted (forward-mode differentiation). The
// memory model's formulas, written once over the number type, give with it
// the gradient of the fit's loss in the same pass as the loss.
namespace memory::fit {

template <int N>
struct Dual {
    double v = 0.0;
    std::array<double, N> d{};

    Dual() = default;
    // A constant: no weight moves it.
    Dual(double value) : v(value) {}  // NOLINT(google-explicit-constructor): as a double does
    // The weight of partial `index` itself.
    static Dual variable(double value, int index) {
        Dual x(value);
        x.d[index] = 1.0;
        return x;
    }
};

template <int N>
Dual<N> operator-(const Dual<N>& a) {
    Dual<N> r(-a.v);
    for (int i = 0; i < N; ++i) r.d[i] = -a.d[i];
    return r;
}
template <int N>
Dual<N> operator+(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v + b.v);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] + b.d[i];
    return r;
}
template <int N>
Dual<N> operator-(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v - b.v);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] - b.d[i];
    return r;
}
template <int N>
Dual<N> operator*(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v * b.v);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
template <int N>
Dual<N> operator/(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v / b.v);
    const double inverse = 1.0 / b.v;
    for (int i = 0; i < N; ++i) r.d[i] = (a.d[i] - r.v * b.d[i]) * inverse;
    return r;
}
// With a constant on either side, the constant's zero partials cost nothing.
template <int N>
Dual<N> operator+(const Dual<N>& a, double b) {
    Dual<N> r = a;
    r.v += b;
    return r;
}
template <int N>
Dual<N> operator+(double a, const Dual<N>& b) {
    return b + a;
}
template <int N>
Dual<N> operator-(const Dual<N>& a, double b) {
    Dual<N> r = a;
    r.v -= b;
    return r;
}
template <int N>
Dual<N> operator-(double a, const Dual<N>& b) {
    Dual<N> r(a - b.v);
    for (int i = 0; i < N; ++i) r.d[i] = -b.d[i];
    return r;
}
template <int N>
Dual<N> operator*(const Dual<N>& a, double b) {
    Dual<N> r(a.v * b);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] * b;
    return r;
}
template <int N>
Dual<N> operator*(double a, const Dual<N>& b) {
    return b * a;
}
template <int N>
Dual<N> operator/(const Dual<N>& a, double b) {
    return a * (1.0 / b);
}
template <int N>
Dual<N> operator/(double a, const Dual<N>& b) {
    Dual<N> r(a / b.v);
    const double scale = -r.v / b.v;
    for (int i = 0; i < N; ++i) r.d[i] = b.d[i] * scale;
    return r;
}

template <int N>
bool operator<(const Dual<N>& a, const Dual<N>& b) {
    return a.v < b.v;
}
template <int N>
bool operator<(const Dual<N>& a, double b) {
    return a.v < b;
}
template <int N>
bool operator<(double a, const Dual<N>& b) {
    return a < b.v;
}

template <int N>
bool operator<=(const Dual<N>& a, double b) {
    return a.v <= b;
}

// f(a) with f'(a) = slope.
template <int N>
Dual<N> chain(const Dual<N>& a, double value, double slope) {
    Dual<N> r(value);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] * slope;
    return r;
}

template <int N>
Dual<N> exp(const Dual<N>& a) {
    const double e = std::exp(a.v);
    return chain(a, e, e);
}
template <int N>
Dual<N> log(const Dual<N>& a) {
    return chain(a, std::log(a.v), 1.0 / a.v);
}
template <int N>
Dual<N> pow(const Dual<N>& a, double b) {
    const double p = std::pow(a.v, b);
    return chain(a, p, b * p / a.v);
}
template <int N>
Dual<N> pow(double a, const Dual<N>& b) {
    const double p = std::pow(a, b.v);
    return chain(b, p, p * std::log(a));
}
template <int N>
Dual<N> pow(const Dual<N>& a, const Dual<N>& b) {
    const double p = std::pow(a.v, b.v);
    const double byBase = b.v * p / a.v;
    const double byExponent = p * std::log(a.v);
    Dual<N> r(p);
    for (int i = 0; i < N; ++i) r.d[i] = a.d[i] * byBase + b.d[i] * byExponent;
    return r;
}

}  // namespace memory::fit
