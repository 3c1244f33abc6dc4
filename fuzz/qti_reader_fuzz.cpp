// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the QTI reader as a bare file, QTI 1.2 or 2.1 by
// its root, and through the import step: whatever an exported bank holds,
// reading it gives questions and notes, never a crash, a hang or a leak.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/interchange/Import.h"
#include "core/interchange/qti/Qti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::Parsed parsed = interchange::qti::read(source);
    // A failed read keeps nothing of the source.
    if (!parsed.failure.isEmpty() && !parsed.questions.empty()) __builtin_trap();
    for (const interchange::Question& q : parsed.questions) {
        if (q.line < 1 || !q.fields.type) __builtin_trap();
    }
    const interchange::Imported imported = interchange::importBank(parsed);
    if (imported.imported != static_cast<int>(imported.records.size())) __builtin_trap();
    return 0;
}
