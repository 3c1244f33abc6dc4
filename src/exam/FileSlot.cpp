/*
 * Reads and writes fixed-length records numbered from 1 through a single QFile. Open sets the
 * path, mode and record length. The read and write methods seek to (first - 1) × length and move
 * whole records, and every failure goes through Fail, which keeps the reason that ErrorString
 * returns. Reads fill with blanks past the end, and each write is flushed before it returns.
 */
#include "exam/FileSlot.h"

#include <QFileInfo>
#include <cstring>

bool FileSlot::Open(const QString& path, Mode mode, int recordLength) {
    Close();
    error_.clear();
    recLen_ = recordLength;
    file_.setFileName(path);
    if (QFileInfo(path).isDir()) return Fail(QStringLiteral("It is a folder, not a file."));
    const QIODevice::OpenMode how =
        mode == Mode::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!file_.open(how)) return Fail(file_.errorString());
    return true;
}

void FileSlot::Close() {
    if (file_.isOpen()) file_.close();
}

qint64 FileSlot::Length() const { return file_.isOpen() ? file_.size() : 0; }

bool FileSlot::ReadRecord(qint64 n, char* dest) { return ReadRecords(n, 1, dest); }

bool FileSlot::ReadRecords(qint64 first, qint64 count, char* dest) {
    if (!file_.isOpen()) return Fail(QStringLiteral("The file is not open."));
    const qint64 total = count * recLen_;
    // A failed seek counts as past the end, so the whole buffer is blanked and the read succeeds.
    if (!file_.seek((first - 1) * recLen_)) {
        std::memset(dest, ' ', total);
        return true;  // beyond the end: blank fields
    }
    qint64 got = 0;
    while (got < total) {
        const qint64 n = file_.read(dest + got, total - got);
        if (n < 0) return Fail(file_.errorString());
        // A read of 0 means the end was reached. For example, with records of 100 bytes, record 3
        // starts at byte 200, and in a 250-byte file 50 bytes are read and 50 are blanked.
        if (n == 0) break;
        got += n;
    }
    std::memset(dest + got, ' ', total - got);
    return true;
}

bool FileSlot::WriteRecord(qint64 n, const char* src) { return WriteRecords(n, 1, src); }

bool FileSlot::WriteRecords(qint64 first, qint64 count, const char* src) {
    if (!file_.isOpen()) return Fail(QStringLiteral("The file is not open."));
    if (!file_.seek((first - 1) * recLen_)) return Fail(file_.errorString());
    const qint64 total = count * recLen_;
    qint64 put = 0;
    while (put < total) {
        const qint64 n = file_.write(src + put, total - put);
        // A write of 0 bytes counts as failure.
        if (n <= 0) return Fail(file_.errorString());
        put += n;
    }
    if (!file_.flush()) return Fail(file_.errorString());
    return true;
}

bool FileSlot::Fail(const QString& reason) {
    // After any failure ErrorString is never empty.
    error_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    return false;
}
