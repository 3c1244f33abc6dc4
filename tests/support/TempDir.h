// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "Records.h"
#include "core/exam/ExamRecord.h"

// A temporary folder for one test, with helpers to make exam files in it.
class TempDir {
  public:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path() + u'/'; }

    QString WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return Path(name);
    }

    // A file of the given length whose bytes are all blanks, or, for large
    // lengths, a sparse file of zero bytes.
    QString WriteSized(const QString& name, qint64 length) const {
        if (length <= (1 << 20)) return WriteBytes(name, QByteArray(length, ' '));
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.resize(length);
        return Path(name);
    }

    QByteArray ReadBytes(const QString& name) const {
        QFile f(Path(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Writes a header record followed by the given question records.
    QString WriteExam(const QString& name, const exam::ExamRecord& header,
                      const std::vector<exam::ExamRecord>& questions) const {
        QByteArray bytes = RecordBytes(header);
        for (const exam::ExamRecord& q : questions) bytes += RecordBytes(q);
        return WriteBytes(name, bytes);
    }

  private:
    QTemporaryDir dir_;
};
