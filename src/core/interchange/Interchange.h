// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/edit/QuestionFields.h"
#include "core/exam/ExamRecord.h"

// Question banks in other programs' formats: GIFT, Moodle XML, Aiken, CSV and
// QTI (1.2 and 2.1, a zip package or one XML file). A reader turns a file's
// bytes into questions plus notes; the common import step turns those into
// exam records that pass the editor's own checks. A writer turns exam records
// into a file's bytes plus notes.
namespace interchange {

// Qti reads QTI 1.2 and 2.1 and writes a QTI 2.1 content package; CanvasQti
// writes the QTI 1.2 package Canvas imports, which Qti reads. Packages are zip
// files.
enum class Format { Gift, MoodleXml, Aiken, Csv, Qti, CanvasQti };

// Something skipped or changed, and why. `where` is the source line of an
// import note, or the question's number (from 1) of an export note. A source
// of several files (a package) names the file the line is in, and `part` is
// that file's place in reading order, so that notes keep the package's order.
struct Note {
    int where = 0;
    QString text;
    QString file = {};
    int part = 0;
};

// A question as a reader found it, before it becomes a record.
struct Question {
    int line = 0;  // the source line the question starts on
    // The editor's fields: type, qType, texts with "\r\n" line breaks, answer
    // controls and the fill-in answer. The explanation may be empty here.
    edit::QuestionFields fields;
    // The right answer's own feedback, where the source gives one: the
    // explanation when the source has none.
    QString rightFeedback;
    // The picture's file name beside the exam. With `pictureBytes` the picture
    // came embedded in the source and is written out on import.
    QString picture;
    QByteArray pictureBytes;
    // In a source of several files, the file the question is in and its place
    // in reading order; and in any source whose questions have names, the
    // name the import's own notes about it start with.
    QString file;
    int part = 0;
    QString label;
};

// What a reader found: the questions it could map and a note for everything
// it skipped or changed.
struct Parsed {
    std::vector<Question> questions;
    std::vector<Note> notes;
    int skipped = 0;  // questions of the source left out, each with its note
    // Why the source could not be read at all (a damaged package, a limit
    // passed); then nothing of it is imported.
    QString failure;
};

// The readers. Each accepts UTF-8 with or without a byte order mark and any
// line ends; malformed input gives notes, never a failure.
Parsed readGift(const QByteArray& source);
Parsed readMoodleXml(const QByteArray& source);
Parsed readAiken(const QByteArray& source);
Parsed readCsv(const QByteArray& source);
// A QTI 1.2 or 2.1 zip package, or one QTI XML file (QtiReader.h).
Parsed readQti(const QByteArray& source);
Parsed read(Format format, const QByteArray& source);

// What a writer made: the file's bytes, how many questions went in and a note
// for each question left out.
struct Exported {
    QByteArray bytes;
    std::vector<Note> notes;
    int written = 0;
    int skipped = 0;
};

// The writers. `examDir` is the exam's folder with its trailing separator,
// where the questions' pictures are looked for.
Exported writeGift(const std::vector<exam::ExamRecord>& questions, const QString& examDir);
Exported writeMoodleXml(const std::vector<exam::ExamRecord>& questions, const QString& examDir);
Exported writeAiken(const std::vector<exam::ExamRecord>& questions, const QString& examDir);
Exported writeCsv(const std::vector<exam::ExamRecord>& questions, const QString& examDir);
// The QTI packages hold a test of the questions, and the pictures; `title`
// names the test (the exam's name).
Exported writeQti(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                  const QString& title);
Exported writeCanvasQti(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                        const QString& title);
Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title = QString());

// HTML as the formats carry it, as plain text: tags dropped, <br> and block
// ends as "\r\n", entities decoded.
QString htmlToPlain(const QString& html);

}  // namespace interchange
