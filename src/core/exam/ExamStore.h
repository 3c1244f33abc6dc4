// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include "core/exam/Exam.h"
#include "core/exam/Status.h"
#include "core/exam/Translations.h"

namespace exam {

// Reading and writing exam files. Every operation opens the file, does its
// work and closes it again, and reports how it went; the window that started
// it shows the message.
namespace store {

// Loads the exam at `path`: its header record and every question, in one
// open of the file. On any failure `exam` keeps what it held, so a refused
// file never leaves half of it behind.
exam::Status load(const QString& path, Exam& exam);

// Writes the exam's questions as records 2.. of its file. Record 1 and any
// records beyond those written stay as they are; a file deleted since the
// load gets the header record back with the questions.
exam::Status saveQuestions(const Exam& exam);

// Reads record 1 of the file at `path`. A file that does not exist yet reads
// as blank fields and is not created: a new exam's file is made by its
// first save.
exam::Status readHeader(const QString& path, ExamRecord& record);

// Writes `record` as record 1 of the file at `path`.
exam::Status writeHeader(const QString& path, const ExamRecord& record);

// Writes `bytes` as the whole file at `path`: a new file beside it is renamed
// over it, so a failure or a crash leaves any file there as it was.
exam::Status writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace store

}  // namespace exam
