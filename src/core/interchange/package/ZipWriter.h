// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace interchange::package {

// A zip archive made in memory, entry by entry; finish gives its bytes, which
// the caller writes to disk in one safe replacement. Every entry carries the
// same fixed time, so the same entries always make the same archive.
//
// Entries are stored as they are, not deflated: deflating the text of a
// large exam took several times as long as everything else its export does,
// and a package of a few hundred questions stays a few hundred kilobytes.
// The archive is laid out here rather than by libzip, which the packages are
// read with: for an exam of 32768 questions libzip's work on each entry came
// to more than the rest of the export. Its reader checks every archive the
// tests make.
class ZipWriter {
  public:
    // Adds an entry; `name` is its path inside the archive with "/" between
    // folders. The bytes are shared, not copied, until finish. False, with
    // error() telling why, when the name is empty or too long. (A name
    // given twice makes finish fail.)
    bool add(const QString& name, const QByteArray& bytes);
    // An entry of `length` bytes of `bytes`, from `from` on.
    bool add(const QString& name, const QByteArray& bytes, qsizetype from, qsizetype length);
    // An entry made of these pieces, one after the other.
    bool add(const QString& name, const std::vector<QByteArray>& pieces);

    // The archive's bytes; empty, with error() telling why, when it could not
    // be made (an entry refused, or 4 GB reached). The writer is empty after.
    QByteArray finish();

    QString error() const { return error_; }

  private:
    struct Piece {
        QByteArray bytes;
        qsizetype from = 0;
        qsizetype length = 0;
    };
    struct Entry {
        QByteArray name;  // UTF-8
        std::size_t firstPiece = 0;
        std::size_t pieces = 0;
    };
    // Starts an entry, whose pieces follow in pieces_.
    bool addEntry(const QString& name);

    // The steps of finish, in order.
    // Whether an entry's name is given twice; then error() says which.
    bool hasNameTwice();
    // Where each entry, each piece and the directory go, and the archive's
    // size; none, with error() telling why, at 4 GB.
    struct Layout {
        std::vector<quint64> entryAt;
        std::vector<quint64> entrySize;
        std::vector<quint64> pieceAt;
        quint64 directoryAt = 0;
        quint64 directorySize = 0;
        bool zip64 = false;  // more entries than a plain zip counts
        quint64 size = 0;
    };
    std::optional<Layout> layOut();
    // Copies every piece to its place in `out`, on every core, and gives
    // each entry's check sum.
    std::vector<quint32> copyPieces(const Layout& layout, char* out) const;
    void writeLocalHeaders(const Layout& layout, const std::vector<quint32>& crcs, char* out) const;
    // The central directory and the end records.
    void writeDirectory(const Layout& layout, const std::vector<quint32>& crcs, char* out) const;

    std::vector<Piece> pieces_;
    std::vector<Entry> entries_;
    QString error_;
};

}  // namespace interchange::package
