// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/edit/HeaderValidation.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/ExamStore.h"
#include "core/exam/FieldLimits.h"
#include "core/exam/TopicPath.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/records/ImportedRecords.h"

// The import's steps, the same for every format: a reader's questions become exam records that
// the editor accepts as they stand, and the new exam is written in one go.
namespace interchange {

using records::ImportedRecords;

// The explanation of a question whose source gives none, in the language the
// program runs in: it is written into the exam as it stands.
QString noExplanation();

// The longest picture name the picture window keeps.
inline constexpr int kPictureNameWidth = exam::limits::kPictureName;

// A picture that came inside the source; it goes beside the exam under `name`
// and becomes the picture of records[record].
struct EmbeddedPicture {
    std::size_t record = 0;
    int line = 0;
    QString name;
    QByteArray bytes;
    QString file = {};  // the source's file and its place, as Question has them
    int part = 0;
};

// A picture a question names by its file, which is to lie beside the exam.
struct NamedPicture {
    int line = 0;
    QString name;
    QString file = {};  // the source's file and its place, as Question has them
    int part = 0;
    QString label = {};  // the question's name in the source, if it has one
};

struct Imported {
    ImportedRecords records;
    // Each record's topic, indexed as the records are; empty paths for none.
    std::vector<exam::TopicPath> topics;
    // The Per runs the source's groups give their topics, as read: the
    // topics layer checks them against the blueprint's rules.
    std::vector<GroupDraw> draws;
    std::vector<Note> notes;  // the reader's and the import's, by line
    int imported = 0;
    int skipped = 0;               // the reader's skips included
    int explanationsSupplied = 0;  // imported questions whose explanation came from elsewhere
    // The topics the imported questions are filed under (each path once),
    // those with every level above them (each node once: a topic a/b/c counts
    // a, a/b and a/b/c), and the imported questions filed under none.
    int topicsFound = 0;
    int nodesFound = 0;
    int withoutTopic = 0;
    std::vector<EmbeddedPicture> pictures;
    std::vector<NamedPicture> namedPictures;
};

// Turns what a reader found into question records. A question that would not
// pass the editor's checks, or whose text does not fit its field, is left out
// with a note; nothing is ever cut.
Imported importBank(const Parsed& parsed);

// Writes the embedded pictures into the exam's folder (with its trailing
// separator). A file already there with other bytes is never replaced: the
// picture takes another name, and its record follows. A picture that cannot
// be written leaves its question without one; each change gets a note. A
// picture named by its file that is not in the folder gets a note too; its
// question keeps the name.
// `created`, where given, receives the path of every file written.
void writePictures(Imported& imported, const QString& examDir, QStringList* created = nullptr);

// A new exam's header record as the exam properties window writes it: blank
// fields, and the seven properties as typed.
exam::ExamRecord headerRecord(const edit::HeaderTexts& texts);

// The properties of an exam imported from `source` when none are given: the
// source's base name as name and author, no version, "Imported from" and its
// file name (in the language the program runs in), a pass mark of 70, every
// question up to kMaxRunQuestions (RunOptionsCheck.h: a run holds no more) and
// an hour.
edit::HeaderTexts importDefaults(const QString& source, qsizetype questionCount);

// Writes a whole exam, the header and every question, in one crash-safe
// replacement of the file: a failure leaves the old file as it was, and an
// exam replaced keeps none of its old records.
exam::Status writeExam(const QString& path, const exam::ExamRecord& header,
                       const ImportedRecords& questions);

// Saves an imported exam: its embedded pictures beside it, then the exam as
// WriteExam does. When the exam cannot be written, the pictures written for
// it are removed again, so a failure leaves the folder as it was.
exam::Status writeImportedExam(const QString& path, const exam::ExamRecord& header,
                               Imported& imported);

}  // namespace interchange
