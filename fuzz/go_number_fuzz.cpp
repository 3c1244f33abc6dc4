// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number typed beside the question editor's GO can be anything.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/edit/GoNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the exam's last question index, 0 to 32767.
    const qint32 lastQ = (data[0] | (data[1] << 8)) & 0x7FFF;
    const QString typed = QString::fromLatin1(reinterpret_cast<const char*>(data + 2),
                                              static_cast<qsizetype>(size - 2));
    const edit::GoNumber go = edit::parseGoNumber(typed, lastQ);
    if (go.kind == edit::GoNumber::Question && (go.index < 0 || go.index > lastQ)) std::abort();
    return 0;
}
