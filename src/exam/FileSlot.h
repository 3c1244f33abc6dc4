#pragma once

#include <QFile>
#include <QString>

// The one file slot through which every exam and history file is read or
// written, a whole record at a time by record number (from 1). Each user
// action opens it, does its work and closes it again.
class FileSlot {
public:
    enum class Mode { Read, Write };

    // Write mode creates a missing file and never empties an existing one.
    // Returns false, with ErrorString() set, when the file cannot be opened.
    bool Open(const QString& path, Mode mode, int recordLength);
    bool IsOpen() const { return file_.isOpen(); }
    // Closing a closed slot does nothing.
    void Close();

    qint64 Length() const;
    int RecordLength() const { return recLen_; }
    QString Path() const { return file_.fileName(); }
    QString ErrorString() const { return error_; }

    // Reads record n into dest (RecordLength() bytes). Bytes beyond the end of
    // the file read as blanks.
    bool ReadRecord(qint64 n, char* dest);
    // Reads `count` consecutive records from record `first` in one go.
    bool ReadRecords(qint64 first, qint64 count, char* dest);
    // Replaces the bytes of record n; a record beyond the end extends the file.
    bool WriteRecord(qint64 n, const char* src);
    bool WriteRecords(qint64 first, qint64 count, const char* src);

private:
    bool Fail(const QString& reason);

    QFile file_;
    int recLen_ = 0;
    QString error_;
};
