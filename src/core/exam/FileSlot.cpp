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
    if (save_) save_->cancelWriting();
}

bool FileSlot::Open(const QString& path, Mode mode, int recordLength) {
    Close();
    error_.clear();
    path_ = path;
    recLen_ = recordLength;
    const QFileInfo info(path);
    if (info.isDir())
        return Fail(QCoreApplication::translate("FileSlot", "It is a folder, not a file."));
    reader_.setFileName(path);

    if (mode == Mode::Read) {
        if (!reader_.open(QIODevice::ReadOnly)) return Fail(reader_.errorString());
        return true;
    }

    if (info.exists() && !info.isWritable())
        return Fail(QCoreApplication::translate("FileSlot", "Permission denied"));
    writing_ = true;
    writeFailed_ = false;
    oldLength_ = 0;
    carried_ = 0;
    if (info.exists()) {
        if (!reader_.open(QIODevice::ReadOnly)) {
            writing_ = false;
            return Fail(reader_.errorString());
        }
        oldLength_ = reader_.size();
    }
    save_ = std::make_unique<QSaveFile>(path);
    if (!save_->open(QIODevice::WriteOnly)) {
        const QString reason = save_->errorString();
        save_.reset();
        reader_.close();
        writing_ = false;
        return Fail(reason);
    }
    // The new file keeps the old one's permissions.
    if (info.exists()) save_->setPermissions(info.permissions());
    return true;
}

bool FileSlot::IsOpen() const { return writing_ || reader_.isOpen(); }

bool FileSlot::Close() {
    if (!writing_) {
        if (reader_.isOpen()) reader_.close();
        return true;
    }
    bool ok = save_ && !writeFailed_ && CarryOldBytesTo(oldLength_);
    if (ok && !save_->commit()) ok = Fail(save_->errorString());
    if (!ok && save_) save_->cancelWriting();
    save_.reset();
    reader_.close();
    writing_ = false;
    return ok;
}

qint64 FileSlot::Length() const {
    if (writing_) return std::max(oldLength_, carried_);
    return reader_.isOpen() ? reader_.size() : 0;
}

bool FileSlot::ReadRecord(qint64 n, char* dest) { return ReadRecords(n, 1, dest); }

bool FileSlot::ReadRecords(qint64 first, qint64 count, char* dest) {
    if (writing_ || !reader_.isOpen())
        return Fail(QCoreApplication::translate("FileSlot", "The file is not open for reading."));
    const qint64 total = count * recLen_;
    qint64 got = 0;
    if (reader_.seek((first - 1) * recLen_)) {
        while (got < total) {
            const qint64 n = reader_.read(dest + got, total - got);
            if (n < 0) return Fail(reader_.errorString());
            if (n == 0) break;
            got += n;
        }
    }
    std::memset(dest + got, ' ', total - got);  // beyond the end: blank fields
    return true;
}

bool FileSlot::WriteRecord(qint64 n, const char* src) { return WriteRecords(n, 1, src); }

bool FileSlot::WriteRecords(qint64 first, qint64 count, const char* src) {
    if (!writing_ || !save_)
        return Fail(QCoreApplication::translate("FileSlot", "The file is not open for writing."));
    const qint64 offset = (first - 1) * recLen_;
    const qint64 total = count * recLen_;
    if (!CarryOldBytesTo(offset)) return false;
    if (!save_->seek(offset)) return Fail(save_->errorString());
    qint64 put = 0;
    while (put < total) {
        const qint64 n = save_->write(src + put, total - put);
        if (n <= 0) return Fail(save_->errorString());
        put += n;
    }
    if (offset + total > carried_) {
        // The old bytes under the records just written are skipped, not copied.
        carried_ = offset + total;
    }
    return true;
}

bool FileSlot::CarryOldBytesTo(qint64 offset) {
    if (offset <= carried_) return true;
    if (!save_->seek(carried_)) return Fail(save_->errorString());
    std::vector<char> buffer(1 << 20);
    while (carried_ < offset) {
        const qint64 chunk =
            std::min<qint64>(static_cast<qint64>(buffer.size()), offset - carried_);
        qint64 got = 0;
        if (carried_ < oldLength_) {
            if (!reader_.seek(carried_)) return Fail(reader_.errorString());
            got = reader_.read(buffer.data(), std::min(chunk, oldLength_ - carried_));
            if (got < 0) return Fail(reader_.errorString());
        }
        // Past the old end, or where the old file came up short, the gap holds zeros.
        std::memset(buffer.data() + got, 0, chunk - got);
        if (save_->write(buffer.data(), chunk) != chunk) return Fail(save_->errorString());
        carried_ += chunk;
    }
    return true;
}

bool FileSlot::Fail(const QString& reason) {
    if (writing_) writeFailed_ = true;
    error_ = reason.isEmpty() ? QCoreApplication::translate("FileSlot", "Unknown error") : reason;
    return false;
}

}  // namespace exam
