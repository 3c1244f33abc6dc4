// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/FileSlot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace exam {

FileSlot::FileSlot() = default;
FileSlot::~FileSlot() {
    // A slot destroyed without close() discards the unfinished new file, so the old file is left
    // as it was.
    if (save_) save_->cancelWriting();
}

bool FileSlot::open(const QString& path, Mode mode, int recordLength) {
    // Reopening ends the previous action first; for a pending write, that commits it.
    close();
    error_.clear();
    path_ = path;
    recLen_ = recordLength;
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QCoreApplication::translate("FileSlot", "It is a folder, not a file."));
    reader_.setFileName(path);

    if (mode == Mode::Read) {
        if (!reader_.open(QIODevice::ReadOnly)) return fail(reader_.errorString());
        return true;
    }

    // A read-only file is refused before any new file is made.
    if (info.exists() && !info.isWritable())
        return fail(QCoreApplication::translate("FileSlot", "Permission denied"));
    writing_ = true;
    writeFailed_ = false;
    oldLength_ = 0;
    carried_ = 0;
    if (info.exists()) {
        // The old file stays open for reading so that writes and close can copy its unwritten
        // bytes into the new file.
        if (!reader_.open(QIODevice::ReadOnly)) {
            writing_ = false;
            return fail(reader_.errorString());
        }
        oldLength_ = reader_.size();
    }
    save_ = std::make_unique<QSaveFile>(path);
    if (!save_->open(QIODevice::WriteOnly)) {
        const QString reason = save_->errorString();
        save_.reset();
        reader_.close();
        writing_ = false;
        return fail(reason);
    }
    // The new file keeps the old one's permissions.
    if (info.exists()) save_->setPermissions(info.permissions());
    return true;
}

bool FileSlot::isOpen() const { return writing_ || reader_.isOpen(); }

bool FileSlot::close() {
    if (!writing_) {
        if (reader_.isOpen()) reader_.close();
        return true;
    }
    // The rest of the old file is copied up to its old length, so a write never shortens the file.
    // Any earlier failed write makes `ok` false, and the new file is cancelled instead of
    // committed.
    bool ok = save_ && !writeFailed_ && carryOldBytesTo(oldLength_);
    if (ok && !save_->commit()) ok = fail(save_->errorString());
    if (!ok && save_) save_->cancelWriting();
    save_.reset();
    reader_.close();
    writing_ = false;
    return ok;
}

qint64 FileSlot::length() const {
    // In write mode, the length is the larger of the old size and the bytes settled so far. For
    // example, if records 1 to 5 are written over a 3-record file, the length is 5 records.
    if (writing_) return std::max(oldLength_, carried_);
    return reader_.isOpen() ? reader_.size() : 0;
}

bool FileSlot::readRecord(qint64 n, char* dest) { return readRecords(n, 1, dest); }

bool FileSlot::readRecords(qint64 first, qint64 count, char* dest) {
    if (writing_ || !reader_.isOpen())
        return fail(QCoreApplication::translate("FileSlot", "The file is not open for reading."));
    const qint64 total = count * recLen_;
    qint64 got = 0;
    // Records are numbered from 1, so with records 10 bytes long, record 2 starts at byte 10. If
    // the seek fails, nothing is read and the whole range is filled with blanks.
    if (reader_.seek((first - 1) * recLen_)) {
        // Reads repeat until the range is full or the end of the file is reached.
        while (got < total) {
            const qint64 n = reader_.read(dest + got, total - got);
            if (n < 0) return fail(reader_.errorString());
            if (n == 0) break;
            got += n;
        }
    }
    std::memset(dest + got, ' ', total - got);  // beyond the end: blank fields
    return true;
}

bool FileSlot::writeRecord(qint64 n, const char* src) { return writeRecords(n, 1, src); }

bool FileSlot::writeRecords(qint64 first, qint64 count, const char* src) {
    if (!writing_ || !save_)
        return fail(QCoreApplication::translate("FileSlot", "The file is not open for writing."));
    const qint64 offset = (first - 1) * recLen_;
    const qint64 total = count * recLen_;
    // The old bytes before this record's start are settled first, so the new file has no unfilled
    // gap. Rewriting a record that was already settled simply seeks back to it.
    if (!carryOldBytesTo(offset)) return false;
    if (!save_->seek(offset)) return fail(save_->errorString());
    qint64 put = 0;
    while (put < total) {
        const qint64 n = save_->write(src + put, total - put);
        // A write that returns zero counts as a failure, which stops the loop from spinning.
        if (n <= 0) return fail(save_->errorString());
        put += n;
    }
    if (offset + total > carried_) {
        // The old bytes under the records just written are skipped, not copied.
        carried_ = offset + total;
    }
    return true;
}

bool FileSlot::carryOldBytesTo(qint64 offset) {
    // Bytes up to `carried_` are already settled, whether they were written or copied.
    if (offset <= carried_) return true;
    if (!save_->seek(carried_)) return fail(save_->errorString());
    std::vector<char> buffer(1 << 20);
    // The copy runs in 1 MiB chunks. For example, with carried_ at 0, offset at 3 MiB and an old
    // length of 2.5 MiB, the last chunk reads 0.5 MiB and pads 0.5 MiB with zeros.
    while (carried_ < offset) {
        const qint64 chunk =
            std::min<qint64>(static_cast<qint64>(buffer.size()), offset - carried_);
        qint64 got = 0;
        if (carried_ < oldLength_) {
            if (!reader_.seek(carried_)) return fail(reader_.errorString());
            got = reader_.read(buffer.data(), std::min(chunk, oldLength_ - carried_));
            if (got < 0) return fail(reader_.errorString());
        }
        // Past the old end, or where the old file came up short, the gap holds zeros.
        std::memset(buffer.data() + got, 0, chunk - got);
        if (save_->write(buffer.data(), chunk) != chunk) return fail(save_->errorString());
        carried_ += chunk;
    }
    return true;
}

bool FileSlot::fail(const QString& reason) {
    // In write mode, any failure marks the action, so close() cancels the new file instead of
    // committing it.
    if (writing_) writeFailed_ = true;
    error_ = reason.isEmpty() ? QCoreApplication::translate("FileSlot", "Unknown error") : reason;
    return false;
}

}  // namespace exam
