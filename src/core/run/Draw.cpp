// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Draw.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace run {
namespace {

quint64 scramble(quint64 z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void DrawGenerator::mix(quint64 clockReading) { state_ ^= scramble(clockReading + next()); }

quint64 DrawGenerator::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    return scramble(state_);
}

quint64 DrawGenerator::below(quint64 n) {
    if (n == 0) return 0;  // nothing to pick from; never divide by zero
    // Values under 2^64 mod n would make the low results more likely.
    const quint64 threshold = (0 - n) % n;
    for (;;) {
        const quint64 r = next();
        if (r >= threshold) return r % n;
    }
}

DrawGenerator& runGenerator() {
    static DrawGenerator generator;
    return generator;
}

std::vector<qint32> drawQuestions(qint32 fRecNum, qint32 lastQ, DrawGenerator& generator) {
    // With no question to draw (or no position to fill) nothing is drawn.
    if (lastQ < 0 || fRecNum < 0) return {};
    std::vector<qint32> pool(static_cast<std::size_t>(lastQ) + 1);
    std::iota(pool.begin(), pool.end(), 0);
    return drawFromPool(fRecNum, std::move(pool), generator);
}

std::vector<qint32> drawFromPool(qint32 fRecNum, std::vector<qint32> pool,
                                 DrawGenerator& generator) {
    // A partial Fisher-Yates shuffle: position j takes a uniform pick from the
    // questions not yet placed, so nothing is ever drawn twice, and never more
    // positions than there are questions.
    if (fRecNum < 0) return {};
    const quint64 size = pool.size();
    const quint64 drawn = std::min<quint64>(static_cast<quint64>(fRecNum) + 1, size);
    for (quint64 j = 0; j < drawn; ++j) {
        const quint64 pick = j + generator.below(size - j);
        std::swap(pool[j], pool[pick]);
    }
    pool.resize(static_cast<std::size_t>(drawn));
    return pool;
}

}  // namespace run
