// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace forecast {

// What the exam's questions seen so far tell of one never seen: how their
// first attempts went, or, for memories kept from before first attempts were
// known, how all their attempts went.
struct PriorCounts {
    qint32 firstAttempts = 0;  // questions whose first attempt is known
    qint32 firstRight = 0;     // of those, right at the first attempt
    qint32 unknownSeen = 0;    // attempts at questions whose first is unknown
    qint32 unknownMissed = 0;  // of those, wrong
};

// The recall given to a question never seen: (right first attempts + 1) /
// (first attempts + 2) when any first attempt is known; else (seen − missed +
// 1) / (seen + 2) over the memories whose first attempt is unknown; else 0.5.
// The +1 and +2 keep one lucky or unlucky question from promising 100 % or 0 %.
double prior(const PriorCounts& counts);

}  // namespace forecast
