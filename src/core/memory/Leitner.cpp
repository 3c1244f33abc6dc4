// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Leitner.h"

#include <algorithm>
#include <array>

namespace memory {

// Boxes below 0 or above kTopBox are clamped, so the table is always read at an index from 0 to
// kTopBox; box 3, say, gives 3 · kDayMs.
qint64 dueDelayMs(qint32 box) {
    static constexpr std::array<qint64, kTopBox + 1> kDays = {0, 0, 1, 3, 7, 21};
    return kDays[static_cast<std::size_t>(std::clamp(box, 0, kTopBox))] * kDayMs;
}

QuestionMemory apply(QuestionMemory memory, bool right, qint64 atMs) {
    ++memory.seen;
    if (!right) ++memory.missed;
    memory.lastRight = right;
    memory.lastMs = atMs;
    // From box 4, right gives min(5, kTopBox) = 5, due 21 days later; right again in box 5 keeps
    // it at 5.
    memory.box = right ? std::min(std::max(memory.box, 1) + 1, kTopBox) : 1;
    memory.dueMs = atMs + dueDelayMs(memory.box);
    return memory;
}

}  // namespace memory
