// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/exam/TopicPath.h"
#include "core/interchange/bank/Bank.h"

// Question banks in other programs' formats: GIFT, Moodle XML, Aiken, CSV and
// QTI (1.2 and 2.1, a zip package or one XML file), each in a room of its
// own below this folder (gift, moodle, aiken, csv, qti). A reader turns a file's
// bytes into questions plus notes; the common import step (Import.h) turns
// those into exam records that pass the editor's own checks. A writer turns
// exam records into a file's bytes plus notes.
//
// This is the formats' registry: each format's reader and writer, its names
// and its files' extension, and how a file's format is told.
namespace interchange {

// Qti reads QTI 1.2 and 2.1 and writes a QTI 2.1 content package; CanvasQti
// writes the QTI 1.2 package Canvas imports, which Qti reads. Packages are zip
// files.
enum class Format { Gift, MoodleXml, Aiken, Csv, Qti, CanvasQti };

// The shapes every format shares, as the callers of the import and export
// meet them.
using bank::Exported;
using bank::GroupDraw;
using bank::Note;
using bank::Parsed;
using bank::Question;

// A source read in `format`, by the reader of its room.
Parsed read(Format format, const QByteArray& source);

// Questions written in `format`, by the writer of its room. `examDir` is the
// exam's folder with its trailing separator, where the questions' pictures
// are looked for; `title` names a QTI package's test (the exam's name).
// `topics` holds each question's topic, parallel to the questions (an empty
// path for none, and an empty list for an exam without topics); every format
// but Aiken writes them, and Aiken's export says once that it left them out.
// `draws` are the blueprint's Per runs and At least: QTI writes each Per run
// as the selection of the node's section or group, with its At least in an
// element of ours inside, and notes one it has no place for; the other
// formats keep none and say once that they left them out.
Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title = QString(),
               const std::vector<exam::TopicPath>& topics = {},
               const std::vector<GroupDraw>& draws = {});

// The format named on the command line: gift, xml, aiken, csv, qti or canvas.
std::optional<Format> formatByName(const QString& name);
QString formatName(Format format);
// The format of a source by its extension; a .txt file is Aiken when it has
// Aiken's ANSWER: lines, otherwise GIFT; an .xml file is QTI when its root is
// QTI's, otherwise Moodle XML; a .zip file is a QTI package. A file of an
// extension that names no format is QTI when it is a zip file or QTI's XML.
std::optional<Format> sourceFormat(const QString& path, const QByteArray& bytes);
// The format of a target by its extension; a .txt file is GIFT, a .zip file a
// QTI 2.1 package.
std::optional<Format> targetFormat(const QString& path);

// A bank file as named in a save dialog, with `type` the format of the file
// type chosen there (none for all files).
struct ExportTarget {
    QString path;
    std::optional<Format> format;  // none when nothing names one
};
// A .gift, .xml or .csv name decides the format, whatever the type. The type
// decides a .txt name (GIFT or Aiken; GIFT for any other type), a .zip name
// (QTI 2.1 or Canvas QTI 1.2; QTI 2.1 for any other type), and a name without
// one of these extensions, which then gets the type's extension.
ExportTarget chooseExportTarget(const QString& typed, std::optional<Format> type);
// The extension of a format's files, with its dot: ".gift", ".xml", ".txt", ".csv",
// ".zip".
QString formatExtension(Format format);
// The format's name as the user knows it: "GIFT", "Moodle XML", "Aiken", "CSV",
// "QTI", "Canvas QTI 1.2".
QString formatTitle(Format format);

}  // namespace interchange
