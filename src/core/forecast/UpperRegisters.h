// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace forecast {

// Qt's time zones (through ICU), and reading from SQLite, may leave the upper
// halves of the AVX registers in use. Until they are cleared, every call into
// the maths library pays a transition penalty: the recall of 32768 questions
// over 31 days took a second instead of about 40 ms once a day had been turned
// into a moment, and a million logarithms of the calibration half a second.
// Clearing them is safe where no vector value is live: before a loop of such
// calls.
inline void clearUpperRegisters() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) {
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
#endif
}

}  // namespace forecast
