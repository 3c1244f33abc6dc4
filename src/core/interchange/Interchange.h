// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/interchange/bank/Bank.h"

// Question banks in other programs' formats: GIFT, Moodle XML, Aiken, CSV and
// QTI (1.2 and 2.1, a zip package or one XML file), each in a room of its
// own below this folder (gift, moodle, aiken, csv, qti). A reader turns a file's
// bytes into questions plus notes; the common import step turns those into
// exam records that pass the editor's own checks. A writer turns exam records
// into a file's bytes plus notes.
namespace interchange {

// Qti reads QTI 1.2 and 2.1 and writes a QTI 2.1 content package; CanvasQti
// writes the QTI 1.2 package Canvas imports, which Qti reads. Packages are zip
// files.
enum class Format { Gift, MoodleXml, Aiken, Csv, Qti, CanvasQti };

// The shapes every format shares, as the callers of the import and export
// meet them.
using bank::Exported;
using bank::Note;
using bank::Parsed;
using bank::Question;

// A source read in `format`, by the reader of its room.
Parsed read(Format format, const QByteArray& source);

// Questions written in `format`, by the writer of its room. `examDir` is the
// exam's folder with its trailing separator, where the questions' pictures
// are looked for; `title` names a QTI package's test (the exam's name).
Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title = QString());

}  // namespace interchange
