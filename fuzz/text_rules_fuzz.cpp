// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number rules read whatever a user types or a shared file holds.
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/exam/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString s =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const double v = exam::text::numericValue(s);
    if (!std::isfinite(v)) std::abort();
    // A numeric text has the value of its whole number.
    if (exam::text::isNumeric(s) && v != exam::text::numericValue(s.trimmed())) std::abort();
    (void)exam::text::roundHalfEven(v);
    (void)exam::text::percentFormat(v);
    return 0;
}
