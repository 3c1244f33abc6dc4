// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the zip package reader and to the QTI reader as a
// package, with small limits so that bombs are met within the runs: whatever
// a package holds, its entries are read within the limits or refused, never
// a crash, a hang or a leak, and no name that leaves the package is listed.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/interchange/package/ZipPackage.h"
#include "core/interchange/qti/Qti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::package::PackageLimits limits{.total = 1 << 20,
                                                     .perEntry = 256 << 10,
                                                     .entries = 1000,
                                                     .ratioFrom = 64 << 10,
                                                     .ratio = 200};
    QString error;
    if (auto package = interchange::package::ZipPackage::open(source, &error, limits)) {
        qint64 total = 0;
        for (const QString& name : package->names()) {
            if (name.startsWith(u'/') || name.startsWith(QStringLiteral("../")) ||
                name.contains(QStringLiteral("/../")) || name == u"..") {
                __builtin_trap();
            }
            if (const auto bytes = package->read(name, &error)) {
                if (bytes->size() > limits.perEntry) __builtin_trap();
                total += bytes->size();
            }
        }
        if (total > limits.total) __builtin_trap();
    }
    // The same bytes as a package even when they do not start as one.
    if (!interchange::qti::isZipPackage(source)) source.prepend("PK\x03\x04");
    (void)interchange::qti::read(source, limits);
    return 0;
}
