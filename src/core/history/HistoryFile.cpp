// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history/HistoryFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>
#include <new>

#include "core/exam/FileSlot.h"
#include "core/exam/TextRules.h"

namespace history {
namespace {

// Slashes and backslashes would make the exam's name reach into other folders, and control
// characters have no place in a file name.
bool unsafe(QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; }

exam::Status ioError(exam::FileSlot& slot, const QString& path) {
    exam::Status s;
    s.code = exam::Status::IoError;
    s.path = path;
    // The reason is read from the slot before the slot is closed.
    s.reason = slot.errorString();
    slot.close();
    return s;
}

}  // namespace

QString fileName(const QString& examDir, const QString& examName) {
    QString name = examName;
    // A name made only of dots, such as ".." or ".", is replaced wholly by underscores, so it
    // cannot name the folder itself or its parent.
    const bool onlyDots = !name.isEmpty() && name.count(u'.') == name.size();
    for (QChar& c : name) {
        if (onlyDots || unsafe(c)) c = u'_';
    }
    // examDir is joined as it stands, so it must already end with its separator for the file to
    // land inside it.
    return examDir + name + QStringLiteral(" history.hst");
}

qint32 recordCount(qint64 length) {
    // A partial record at the end counts when it is over half a record; exactly half rounds to
    // even, so 2.5 records count as 2 and 3.5 as 4.
    return static_cast<qint32>(
        exam::text::roundHalfEven(static_cast<double>(length) / HistoryRecord::kSize));
}

exam::Status append(const QString& path, const HistoryRecord& record, qint32& count) {
    exam::FileSlot slot;
    if (!slot.open(path, exam::FileSlot::Mode::Write, HistoryRecord::kSize))
        return ioError(slot, path);
    const qint32 found = recordCount(slot.length());
    // The slot replaces the file only when the whole write has succeeded, so a
    // failure leaves the history as it was (and a new file uncreated).
    if (!slot.writeRecord(found + 1, record.bytes().data()) || !slot.close()) {
        return ioError(slot, path);
    }
    // `count` receives the number of records found before this one was appended.
    count = found;
    return exam::Status::success();
}

exam::Status readAll(const QString& path, std::vector<HistoryRecord>& records) {
    exam::FileSlot slot;
    records.clear();
    // No file yet means no history, which is not an error.
    if (!QFileInfo::exists(path)) return exam::Status::success();
    if (!slot.open(path, exam::FileSlot::Mode::Read, HistoryRecord::kSize))
        return ioError(slot, path);
    const qint64 length = slot.length();
    // The length is checked before any buffer is allocated; kMaxHistoryBytes >> 20 states the
    // limit in MiB.
    if (length > kMaxHistoryBytes) {
        slot.close();
        return {exam::Status::IoError, path,
                QCoreApplication::translate("HistoryFile", "The file is larger than %1 MiB.")
                    .arg(kMaxHistoryBytes >> 20)};
    }
    const qint32 count = recordCount(length);
    try {
        std::vector<char> bytes(static_cast<std::size_t>(count) * HistoryRecord::kSize);
        if (count > 0 && !slot.readRecords(1, count, bytes.data())) return ioError(slot, path);
        slot.close();
        // The slot fills a short read with blanks; a history record's counts must
        // read as zero there, not as 0x2020.
        if (static_cast<qint64>(bytes.size()) > length) {
            // The bytes past the file's length, those of a partial last record, are zeroed.
            std::memset(bytes.data() + length, 0, bytes.size() - static_cast<std::size_t>(length));
        }
        records.resize(static_cast<std::size_t>(count));
        for (qint32 i = 0; i < count; ++i) {
            std::memcpy(records[i].bytes().data(),
                        bytes.data() + std::size_t(i) * HistoryRecord::kSize, HistoryRecord::kSize);
        }
    } catch (const std::bad_alloc&) {
        slot.close();
        records.clear();
        // The vector's capacity is released too, so the memory it held is given back after a
        // failed allocation.
        records.shrink_to_fit();
        return {exam::Status::IoError, path,
                QCoreApplication::translate("HistoryFile", "Not enough memory.")};
    }
    return exam::Status::success();
}

}  // namespace history
