// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

struct zip;

namespace interchange::package {

// What a package may inflate to. Each is counted while inflating, never taken
// from the package's own headers, which anyone can write.
struct PackageLimits {
    qint64 total = qint64(512) << 20;     // all entries read, together
    qint64 perEntry = qint64(256) << 20;  // one entry
    qint64 entries = 100000;              // entries in the package
    // An entry that inflates past `ratioFrom` bytes to more than `ratio`
    // times its packed size is a bomb.
    qint64 ratioFrom = qint64(1) << 20;
    qint64 ratio = 200;
};

// A zip package held in memory (libzip). Entries are inflated into memory one
// at a time, on request; nothing is ever written to disk. An entry whose name
// climbs out of the package ("..", an absolute path, a drive letter) or that
// is a link is left out: it can be neither found nor read.
class ZipPackage {
  public:
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The package in `bytes`, which must outlive it; none with `error` set
    // when it is no zip file, is damaged or has too many entries.
    static std::unique_ptr<ZipPackage> open(const QByteArray& bytes, QString* error,
                                            const PackageLimits& limits = {});

    // The entries that can be read, as clean relative paths with "/", in the
    // package's order; folders are not listed.
    const QStringList& names() const { return names_; }
    bool contains(const QString& name) const { return index_.contains(name); }
    // How many entries were left out for their names or for being links.
    int unsafeEntries() const { return unsafe_; }

    // The entry's bytes; none with `error` set when it is missing, damaged or
    // passes a limit. Once a limit is passed every later read fails too.
    std::optional<QByteArray> read(const QString& name, QString* error);

    // A path named inside the package (a manifest's href, a picture's src),
    // relative to the folder `base` ("" for the top), as a clean entry name;
    // empty when it leaves the package or is absolute.
    static QString resolve(const QString& base, const QString& path);

  private:
    ZipPackage() = default;

    zip* archive_ = nullptr;
    PackageLimits limits_;
    QStringList names_;
    QHash<QString, quint64> index_;
    int unsafe_ = 0;
    qint64 inflated_ = 0;  // by every read so far
    QString pastLimit_;    // the reason, once a limit was passed
};

}  // namespace interchange::package
