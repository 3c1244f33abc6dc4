// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace interchange {

// A zip archive made in memory, entry by entry; Finish gives its bytes, which
// the caller writes to disk in one safe replacement. Every entry carries the
// same fixed time, so the same entries always make the same archive.
class ZipWriter {
  public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry; `name` is its path inside the archive with "/" between
    // folders. `compress` deflates it; a picture, compressed already, is
    // stored as it is. False, with Error() telling why, when libzip refuses.
    bool add(const QString& name, const QByteArray& bytes, bool compress = true);

    // The archive's bytes; empty, with Error() telling why, when it could not
    // be made. The writer takes no entries after it.
    QByteArray finish();

    QString error() const { return error_; }

  private:
    struct Archive;
    std::unique_ptr<Archive> archive_;
    QString error_;
};

}  // namespace interchange
