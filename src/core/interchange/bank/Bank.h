// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/edit/QuestionFields.h"
#include "core/exam/TopicPath.h"

// What every format's reader gives and every writer makes, and the rules of
// text they share (HtmlText.h, Lines.h, TextRules.h). Each format has a room
// of its own beside this one: gift, moodle (Moodle XML), aiken, csv and qti.
namespace interchange::bank {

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
    // The topic the source files it under; none where the format has none.
    exam::TopicPath topic = {};
};

// How many questions a run asks of those at or under a topic node, as a
// format's group of questions says it: a QTI section's selection, which the
// blueprint keeps as the node's Per run. Its At least, how many of them must
// be right, goes with it where the format has a place of ours for it.
struct GroupDraw {
    exam::TopicPath node;
    qint32 perRun = 0;
    std::optional<qint32> atLeast = std::nullopt;
    friend bool operator==(const GroupDraw&, const GroupDraw&) = default;
};

// What a reader found: the questions it could map and a note for everything
// it skipped or changed.
struct Parsed {
    std::vector<Question> questions;
    // The draws of the source's groups, in the source's order; only QTI has
    // them.
    std::vector<GroupDraw> draws;
    std::vector<Note> notes;
    int skipped = 0;  // questions of the source left out, each with its note
    // Why the source could not be read at all (a damaged package, a limit
    // passed); then nothing of it is imported.
    QString failure;
};

// What a writer made: the file's bytes, how many questions went in and a note
// for each question left out.
struct Exported {
    QByteArray bytes;
    std::vector<Note> notes;
    int written = 0;
    int skipped = 0;
};

}  // namespace interchange::bank
