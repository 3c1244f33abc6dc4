// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "core/exam/ExamStore.h"
#include "core/history/HistoryRecord.h"

// The history file kept beside an exam: 53-byte records, only ever appended.
namespace history {

// The exam's folder (with its trailing separator), the exam's name and
// " history.hst". The name comes from the exam file's header, which anyone may
// have written, so characters that would lead out of the folder or that a file
// name cannot hold ("/", "\", control characters, a name of dots only) become "_".
QString fileName(const QString& examDir, const QString& examName);

// A file's length in bytes divided by 53, rounded to the nearest whole number.
qint32 recordCount(qint64 length);

// Writes `record` as record RecordCount(length) + 1 of the file at `path`,
// creating a missing file. On success `count` is the number of records that
// were there before. On failure the file is left as it was and the status says
// why.
exam::Status append(const QString& path, const HistoryRecord& record, qint32& count);

// The largest history file read: more than a million records. A larger (or
// sparse) file is refused rather than read into memory.
inline constexpr qint64 kMaxHistoryBytes = 64 * 1024 * 1024;

// Reads every record of the file at `path`, oldest first. A missing file has
// no records and is not created. A last record cut short reads its missing
// bytes as zero. A file over kMaxHistoryBytes, or one there is no memory for,
// is an IoError with its reason and reads no records.
exam::Status readAll(const QString& path, std::vector<HistoryRecord>& records);

}  // namespace history
