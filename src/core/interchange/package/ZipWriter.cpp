// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zip format as the archive needs it: each entry's local header and its
// bytes, stored, then the central directory and its end record. More than
// 65535 entries take the Zip64 end records, as every current reader knows
// them; 4 GB or more is refused.

#include "core/interchange/package/ZipWriter.h"

#include <zlib.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/base/InParallel.h"

namespace interchange::package {

namespace {

// Record signatures, written little-endian so each record starts with the bytes "PK" in the file.
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfCentral = 0x06054b50;
constexpr quint32 kZip64EndOfCentral = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
// The fixed part of each record; a local or central header is followed by its name only, with no
// extra field or comment.
constexpr qsizetype kLocalSize = 30;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kZip64EndSize = 56;
constexpr qsizetype kZip64LocatorSize = 20;

// Version 2.0 (folders, stored and deflated entries), and 4.5 for Zip64.
constexpr quint16 kVersionNeeded = 20;
constexpr quint16 kVersionZip64 = 45;
// Made on Unix, so the external attributes hold the file's mode.
constexpr quint16 kMadeBy = (3 << 8) | kVersionNeeded;
// A regular file, readable by all and writable by its owner, put in the high 16 bits of the
// central header's external attributes.
constexpr quint32 kFileMode = 0100644;
// The name is UTF-8.
constexpr quint16 kUtf8Names = 1 << 11;
// 1 January 1980, 00:00, the first time a zip entry can carry, in DOS form.
constexpr quint16 kDosTime = 0;
// DOS dates hold years since 1980 from bit 9, the month in bits 5 to 8 and the day below: year 0,
// month 1, day 1 give 0x21.
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;

// Below this many bytes a part is not worth a thread of its own.
constexpr std::size_t kLeastBytesPerPart = 1 << 20;
// The most bytes copied and summed in one go.
constexpr qsizetype kSpan = 1 << 22;

// Writes little-endian fields one after another from a place in the archive, with no bounds check,
// so what is written must match the sizes layOut counted.
class Out {
  public:
    explicit Out(char* at) : at_(reinterpret_cast<uchar*>(at)) {}
    Out& u16(quint16 v) {
        *at_++ = static_cast<uchar>(v);
        *at_++ = static_cast<uchar>(v >> 8);
        return *this;
    }
    // A wider field goes out low half first, so kLocalHeader becomes the bytes 50 4b 03 04.
    Out& u32(quint32 v) { return u16(static_cast<quint16>(v)).u16(static_cast<quint16>(v >> 16)); }
    Out& u64(quint64 v) { return u32(static_cast<quint32>(v)).u32(static_cast<quint32>(v >> 32)); }
    Out& bytes(const QByteArray& b) {
        std::memcpy(at_, b.constData(), static_cast<std::size_t>(b.size()));
        at_ += b.size();
        return *this;
    }

  private:
    uchar* at_;
};

quint32 crcOf(const char* data, qsizetype length) {
    return static_cast<quint32>(
        crc32_z(0, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

}  // namespace

bool ZipWriter::add(const QString& name, const QByteArray& bytes) {
    return add(name, bytes, 0, bytes.size());
}

// addEntry must come first: the piece count goes to the entry it just pushed.
bool ZipWriter::add(const QString& name, const QByteArray& bytes, qsizetype from,
                    qsizetype length) {
    if (!addEntry(name)) return false;
    pieces_.push_back({bytes, from, length});
    ++entries_.back().pieces;
    return true;
}

// The pieces are laid end to end as one entry; the firstPiece that addEntry recorded marks where
// they start in pieces_.
bool ZipWriter::add(const QString& name, const std::vector<QByteArray>& pieces) {
    if (!addEntry(name)) return false;
    for (const QByteArray& p : pieces) pieces_.push_back({p, 0, p.size()});
    entries_.back().pieces = pieces.size();
    return true;
}

bool ZipWriter::addEntry(const QString& name) {
    // After the first error every add fails and finish gives an empty array, so a caller may check
    // only the result of finish.
    if (!error_.isEmpty()) return false;
    const QByteArray path = name.toUtf8();
    // Both headers give the name's length in 16 bits, so a UTF-8 name over 65535 bytes cannot be
    // stored.
    if (path.isEmpty() || path.size() > std::numeric_limits<quint16>::max()) {
        error_ =
            QCoreApplication::translate("Interchange", "Invalid name in the package: %1").arg(name);
        return false;
    }
    entries_.push_back({path, pieces_.size(), 0});
    return true;
}

QByteArray ZipWriter::finish() {
    // The archive is sized once from the layout; the pieces are copied first because both headers
    // need their CRCs.
    if (!error_.isEmpty() || hasNameTwice()) return {};
    const std::optional<Layout> layout = layOut();
    if (!layout) return {};
    QByteArray archive(static_cast<qsizetype>(layout->size), Qt::Uninitialized);
    const std::vector<quint32> crcs = copyPieces(*layout, archive.data());
    writeLocalHeaders(*layout, crcs, archive.data());
    writeDirectory(*layout, crcs, archive.data());
    // Clearing leaves the writer empty, so entries added afterwards start a new archive.
    pieces_.clear();
    entries_.clear();
    return archive;
}

bool ZipWriter::hasNameTwice() {
    // Sorting pointers compares the names as bytes without copying them, and puts any duplicates
    // side by side.
    std::vector<const QByteArray*> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(&e.name);
    std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return *a < *b; });
    const auto twice =
        std::adjacent_find(names.begin(), names.end(), [](auto* a, auto* b) { return *a == *b; });
    if (twice != names.end()) {
        error_ = QCoreApplication::translate("Interchange", "The package already holds %1")
                     .arg(QString::fromUtf8(**twice));
        return true;
    }

    return false;
}

std::optional<ZipWriter::Layout> ZipWriter::layOut() {
    // Where each entry and each piece goes.
    Layout l;
    l.entryAt.resize(entries_.size());
    l.entrySize.assign(entries_.size(), 0);
    l.pieceAt.resize(pieces_.size());
    quint64 at = 0;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = entries_[e];
        // One entry "a.txt" with 10 bytes: header at 0, bytes at 35, directory at 45 and 51 bytes
        // long, end record at 96, archive 118 bytes.
        l.entryAt[e] = at;
        at += kLocalSize + entry.name.size();
        for (std::size_t p = entry.firstPiece; p < entry.firstPiece + entry.pieces; ++p) {
            l.pieceAt[p] = at;
            at += pieces_[p].length;
            l.entrySize[e] += pieces_[p].length;
        }
    }
    l.directoryAt = at;
    for (const Entry& entry : entries_) at += kCentralSize + entry.name.size();
    l.directorySize = at - l.directoryAt;
    // Zip64 is taken only for the count; sizes and offsets stay 32-bit, since the archive is kept
    // under 4 GB below.
    l.zip64 = entries_.size() > std::numeric_limits<quint16>::max();
    if (l.zip64) at += kZip64EndSize + kZip64LocatorSize;
    at += kEndSize;
    // Refusing from 0xFFFFFFFF keeps every offset and size within the 32-bit fields and short of
    // the value Zip64 readers take as a marker.
    if (at >= std::numeric_limits<quint32>::max()) {
        error_ = QCoreApplication::translate("Interchange", "The package would be 4 GB or larger");
        return std::nullopt;
    }
    l.size = at;
    return l;
}

std::vector<quint32> ZipWriter::copyPieces(const Layout& layout, char* out) const {
    const std::vector<quint64>& pieceAt = layout.pieceAt;
    // The bytes, and their check sums, on every core: the pieces cut into
    // spans of at most kSpan bytes, and the spans into parts of about the
    // same number of bytes.
    struct Span {
        std::size_t piece = 0;
        qsizetype from = 0;  // in the piece
        qsizetype length = 0;
        quint32 crc = 0;
    };
    std::vector<Span> spans;
    spans.reserve(pieces_.size());
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        qsizetype from = 0;
        // A do-while, so an empty piece still gets one span of length 0 and a CRC; a 10 MiB piece
        // becomes spans of 4, 4 and 2 MiB.
        do {
            const qsizetype length = std::min(kSpan, pieces_[p].length - from);
            spans.push_back({p, from, length});
            from += length;
        } while (from < pieces_[p].length);
    }
    // The shares cut only the bytes before the directory; a part begins at the first span whose
    // place in the archive reaches its share's start, so a span is never split between threads.
    const std::vector<base::Part> shares =
        base::partsOf(static_cast<std::size_t>(layout.directoryAt), kLeastBytesPerPart);
    std::vector<std::size_t> firstOfPart{0};
    for (std::size_t i = 0, s = 1; i < spans.size() && s < shares.size(); ++i) {
        if (pieceAt[spans[i].piece] + static_cast<quint64>(spans[i].from) >= shares[s].from) {
            firstOfPart.push_back(i);
            ++s;
        }
    }
    firstOfPart.push_back(spans.size());
    // Each span writes to its own place in the archive and keeps its own CRC, so the threads write
    // nothing in common.
    base::inParallel(firstOfPart.size() - 1, [&](std::size_t part) {
        for (std::size_t i = firstOfPart[part]; i < firstOfPart[part + 1]; ++i) {
            Span& span = spans[i];
            const Piece& piece = pieces_[span.piece];
            const char* from = piece.bytes.constData() + piece.from + span.from;
            std::memcpy(out + pieceAt[span.piece] + span.from, from,
                        static_cast<std::size_t>(span.length));
            span.crc = crcOf(from, span.length);
        }
    });
    // A piece's sum from its spans' (most pieces are one span).
    std::vector<uLong> pieceCrc(pieces_.size(), 0);
    for (const Span& span : spans) {
        uLong& crc = pieceCrc[span.piece];
        // A piece's spans come in order: the one starting at 0 sets the sum, and each later one is
        // folded in by crc32_combine with its own length.
        crc = span.from == 0 ? span.crc
                             : crc32_combine(crc, span.crc, static_cast<z_off_t>(span.length));
    }

    std::vector<quint32> entryCrc(entries_.size(), 0);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = entries_[e];
        // An entry without pieces gets 0, the CRC of no bytes.
        uLong crc = entry.pieces > 0 ? pieceCrc[entry.firstPiece] : 0;
        for (std::size_t p = entry.firstPiece + 1; p < entry.firstPiece + entry.pieces; ++p) {
            crc = crc32_combine(crc, pieceCrc[p], static_cast<z_off_t>(pieces_[p].length));
        }
        entryCrc[e] = static_cast<quint32>(crc);
    }
    return entryCrc;
}

void ZipWriter::writeLocalHeaders(const Layout& layout, const std::vector<quint32>& crcs,
                                  char* out) const {
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = entries_[e];
        // Stored, so the packed and unpacked sizes are the same number in both headers.
        const auto size = static_cast<quint32>(layout.entrySize[e]);
        Out(out + layout.entryAt[e])
            .u32(kLocalHeader)
            .u16(kVersionNeeded)
            .u16(kUtf8Names)
            .u16(0)  // stored
            .u16(kDosTime)
            .u16(kDosDate)
            .u32(crcs[e])
            .u32(size)
            .u32(size)
            .u16(static_cast<quint16>(entry.name.size()))
            .u16(0)
            .bytes(entry.name);
    }
}

void ZipWriter::writeDirectory(const Layout& layout, const std::vector<quint32>& crcs,
                               char* out) const {
    const quint64 directoryAt = layout.directoryAt;
    const quint64 directorySize = layout.directorySize;
    const bool zip64 = layout.zip64;
    Out to(out + directoryAt);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = entries_[e];
        to.u32(kCentralHeader)
            .u16(kMadeBy)
            .u16(kVersionNeeded)
            .u16(kUtf8Names)
            .u16(0)
            .u16(kDosTime)
            .u16(kDosDate)
            .u32(crcs[e])
            .u32(static_cast<quint32>(layout.entrySize[e]))
            .u32(static_cast<quint32>(layout.entrySize[e]))
            .u16(static_cast<quint16>(entry.name.size()))
            .u16(0)  // extra field
            .u16(0)  // comment
            .u16(0)  // disk
            .u16(0)  // internal attributes
            .u32(kFileMode << 16)
            .u32(static_cast<quint32>(layout.entryAt[e]))
            .bytes(entry.name);
    }
    const quint64 count = entries_.size();
    if (zip64) {
        // The Zip64 end record goes right after the directory, where layOut left room, and the
        // locator after it points back to it, on disk 0 of one disk.
        const quint64 zip64EndAt = directoryAt + directorySize;
        to.u32(kZip64EndOfCentral)
            .u64(kZip64EndSize - 12)  // the record's size after this field
            .u16(kMadeBy)
            .u16(kVersionZip64)
            .u32(0)  // this disk
            .u32(0)  // the directory's disk
            .u64(count)
            .u64(count)
            .u64(directorySize)
            .u64(directoryAt);
        to.u32(kZip64Locator).u32(0).u64(zip64EndAt).u32(1);
    }
    // 0xFFFF in the end record's counts tells readers to take the counts from the Zip64 record
    // instead.
    const auto count16 = static_cast<quint16>(zip64 ? 0xFFFF : count);
    to.u32(kEndOfCentral)
        .u16(0)
        .u16(0)
        .u16(count16)
        .u16(count16)
        .u32(static_cast<quint32>(directorySize))
        .u32(static_cast<quint32>(directoryAt))
        .u16(0);
}

}  // namespace interchange::package
