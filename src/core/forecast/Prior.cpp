// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Prior.h"

#include <algorithm>

namespace forecast {

double prior(const PriorCounts& counts) {
    if (counts.firstAttempts > 0) {
        // Seven right of ten first attempts gives (7 + 1) / (10 + 2) ≈ 0.667.
        return (counts.firstRight + 1.0) / (counts.firstAttempts + 2.0);
    }
    if (counts.unknownSeen > 0) {
        // Held at 0, so more misses than attempts cannot make the count of right ones negative.
        const qint32 right = std::max(counts.unknownSeen - counts.unknownMissed, 0);
        return (right + 1.0) / (counts.unknownSeen + 2.0);
    }
    return 0.5;
}

}  // namespace forecast
