// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

#include "core/exam/ExamRecord.h"

namespace exam {

// The seven properties of an exam, as its header record holds them, each
// without its trailing blanks.
// (Each "= {}" lets a caller name only some of them without a warning.)
struct ExamHeader {
    QString name = {};
    QString author = {};
    QString version = {};
    QString description = {};
    QString pass = {};
    QString questionsOnExam = {};
    QString timeLimit = {};

    static ExamHeader of(const ExamRecord& record);
    friend bool operator==(const ExamHeader&, const ExamHeader&) = default;
};

// One exam: where it lives, its header and its questions. The header record
// is kept as read, every byte of it, so that a save puts back exactly what the
// file held; header() is its seven properties.
//
// A loaded exam always holds at least one question record: a file of a header
// alone reads as one blank question, as a new exam starts with one empty one.
struct Exam {
    QString file;  // the exam file's path
    ExamRecord headerRecord;
    std::vector<ExamRecord> questions;  // question i is record i + 2 of the file
    // A number no other exam value had, renewed whenever the questions may
    // have changed (touch()): what is worked out from them is kept against it.
    quint64 revision = nextRevision();

    ExamHeader header() const { return ExamHeader::of(headerRecord); }
    qsizetype size() const { return static_cast<qsizetype>(questions.size()); }
    // The index of the last question.
    qint32 last() const { return static_cast<qint32>(questions.size()) - 1; }
    // The exam file's folder, with its trailing separator: pictures and the
    // history file are looked for there.
    QString folder() const;
    // The path of a question's picture: the folder followed by its picture
    // field as a box shows it, trailing blanks removed from the whole.
    QString picturePath(const ExamRecord& question) const;
    // The same for a picture name as typed or shown.
    QString picturePath(const QString& pictureName) const;
    // Whether a question names a picture.
    static bool hasPicture(const ExamRecord& question);

    // A new exam at `path`: a blank header and one empty question.
    static Exam newExam(const QString& path);

    // Marks the questions as changed.
    void touch() { revision = nextRevision(); }
    static quint64 nextRevision();
};

// The part of a path up to and including its last folder separator.
QString folderOf(const QString& path);

namespace store {

// An exam holds at most this many question records.
inline constexpr qint64 kMaxQuestions = 32768;

}  // namespace store

}  // namespace exam
