// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Retake.h"

#include <algorithm>
#include <cmath>

#include "core/exam/TextRules.h"

namespace run {

std::vector<qint32> wrongQuestions(const std::vector<qint32>& drawOrder,
                                   const std::vector<bool>& right) {
    std::vector<qint32> wrong;
    const std::size_t n = std::min(drawOrder.size(), right.size());
    for (std::size_t p = 0; p < n; ++p) {
        if (!right[p]) wrong.push_back(drawOrder[p]);
    }
    return wrong;
}

qint32 retakeMinutes(const QString& timeLimit, qint32 wrong, qint32 positions) {
    if (positions <= 0 || wrong <= 0) return 1;
    const double limit = exam::text::numericValue(exam::text::trimRight(timeLimit));
    // Multiply first, so whole numbers stay exact before rounding up.
    const double minutes = std::ceil(limit * wrong / positions);
    // The main window allows at most 300 minutes, and a retake is never longer
    // than its run.
    return static_cast<qint32>(std::clamp(minutes, 1.0, 300.0));
}

}  // namespace run
