// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <vector>

namespace run {

// A 64-bit generator (SplitMix64). A clock reading is mixed into its running
// state rather than replacing it, so two runs started within one clock tick
// still draw differently.
class DrawGenerator {
  public:
    explicit DrawGenerator(quint64 state = 0x853C49E6748FEA9BULL) : state_(state) {}

    void mix(quint64 clockReading);
    quint64 next();
    // A uniform whole number in [0, n), without modulo bias; 0 when n is 0.
    quint64 below(quint64 n);

  private:
    quint64 state_;
};

// The generator every run draws from, for the life of the process.
DrawGenerator& runGenerator();

// Fills positions 0..fRecNum with distinct question indices in 0..lastQ; every
// ordered choice is equally likely. Draws at most lastQ + 1 positions, and
// none when lastQ or fRecNum is negative (no question or no position).
std::vector<qint32> drawQuestions(qint32 fRecNum, qint32 lastQ, DrawGenerator& generator);

// The same draw over a given pool of question indices (a retake draws only the
// questions it repeats): positions 0..fRecNum take distinct entries of the
// pool, at most as many as it holds.
std::vector<qint32> drawFromPool(qint32 fRecNum, std::vector<qint32> pool,
                                 DrawGenerator& generator);

}  // namespace run
