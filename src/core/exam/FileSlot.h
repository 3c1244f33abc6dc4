// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace exam {

// The one file slot through which every exam and history file is read or
// written, a whole record at a time by record number (from 1). Each user
// action opens it, does its work and closes it again.
//
// Writes never touch the file in place: they go into a new file beside it,
// which takes over every byte of the old file that was not written, and
// Close() puts it in the old one's place in one step. A crash or a full disk
// in the middle of a save therefore leaves the old file whole.
class FileSlot {
  public:
    enum class Mode { Read, Write };

    FileSlot();
    ~FileSlot();
    FileSlot(const FileSlot&) = delete;
    FileSlot& operator=(const FileSlot&) = delete;

    // Write mode creates a missing file and never shortens an existing one.
    // Returns false, with ErrorString() set, when the file cannot be opened.
    bool open(const QString& path, Mode mode, int recordLength);
    bool isOpen() const;
    // Ends the action: in write mode this is when the written file replaces
    // the old one, so it returns false, with ErrorString() set, when that
    // fails. Closing a closed slot does nothing and returns true.
    bool close();

    qint64 length() const;
    int recordLength() const { return recLen_; }
    QString path() const { return path_; }
    QString errorString() const { return error_; }

    // Reads record n into dest (RecordLength() bytes). Bytes beyond the end of
    // the file read as blanks.
    bool readRecord(qint64 n, char* dest);
    // Reads `count` consecutive records from record `first` in one go.
    bool readRecords(qint64 first, qint64 count, char* dest);
    // Replaces the bytes of record n; a record beyond the end extends the file.
    bool writeRecord(qint64 n, const char* src);
    bool writeRecords(qint64 first, qint64 count, const char* src);

  private:
    bool fail(const QString& reason);
    // Carries the old file's bytes (zeros past its end) into the new file up to `offset`.
    bool carryOldBytesTo(qint64 offset);

    QString path_;
    int recLen_ = 0;
    QString error_;
    QFile reader_;                     // read mode: the file itself; write mode: the old file
    std::unique_ptr<QSaveFile> save_;  // write mode: the new file
    qint64 oldLength_ = 0;
    qint64 carried_ = 0;  // bytes of the new file settled so far, from the start
    bool writing_ = false;
    bool writeFailed_ = false;  // a failed write discards the new file at Close()
};

}  // namespace exam
