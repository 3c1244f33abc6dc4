// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the CSV reader and the import step: whatever a
// shared question bank holds, reading it gives notes, never a crash or a hang.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/csv/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::Parsed parsed = interchange::csv::read(source);
    const interchange::Imported imported = interchange::importBank(parsed);
    if (imported.imported != static_cast<int>(imported.records.size())) __builtin_trap();
    // What was read goes out again without trouble.
    (void)interchange::csv::write(imported.records.toVector(), {});
    return 0;
}
