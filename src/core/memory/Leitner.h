// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// What is remembered of one question, and the Leitner rule that moves it from
// box to box. Times are milliseconds since the epoch, UTC.
namespace memory {

inline constexpr qint32 kTopBox = 5;  // a question here is mastered
inline constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

struct QuestionMemory {
    qint32 seen = 0;    // times asked
    qint32 missed = 0;  // times answered wrong
    bool lastRight = false;
    qint64 lastMs = 0;  // when it was last asked
    qint32 box = 0;     // 0 until first asked, then 1..kTopBox
    qint64 dueMs = 0;   // when it should be asked again

    friend bool operator==(const QuestionMemory&, const QuestionMemory&) = default;
};

// How long after an outcome a question in `box` is due: 0 days in box 1, then
// 1, 3, 7 and 21 days.
qint64 dueDelayMs(qint32 box);

// The memory after one more outcome at `atMs`: right moves the question one
// box up (from box 0 straight to 2, at most to kTopBox), wrong back to box 1.
QuestionMemory apply(QuestionMemory memory, bool right, qint64 atMs);

// Whether a question asked before is due at `nowMs`.
inline bool isDue(const QuestionMemory& memory, qint64 nowMs) {
    return memory.seen > 0 && memory.dueMs <= nowMs;
}

}  // namespace memory
