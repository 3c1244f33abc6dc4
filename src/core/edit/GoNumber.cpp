// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/GoNumber.h"

#include "core/exam/TextRules.h"

namespace edit {

GoNumber parseGoNumber(const QString& typed, qint32 lastQ) {
    const QString t = exam::text::trimRight(typed);
    if (!exam::text::isNumeric(t)) return {};
    const double n = exam::text::roundHalfEven(exam::text::numericValue(t));
    // Range is tested after half-even rounding: "0.6" becomes 1 and reaches index 0, "0.5" rounds
    // to 0 and is out of range, and "2.5" rounds to 2.
    if (n < 1 || n > lastQ + 1.0) return {GoNumber::OutOfRange, 0};
    return {GoNumber::Question, static_cast<qint32>(n) - 1};
}

}  // namespace edit
