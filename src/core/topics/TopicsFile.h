// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/Status.h"
#include "core/exam/TopicPath.h"
#include "core/memory/QuestionKey.h"

// An exam's topics live beside it in a text file of their own, named after
// it (ham.dat: ham.topics), so that the exam file keeps its format and the
// topics travel with it. The file is UTF-8, one entry a line, "\n" or "\r\n"
// line ends, blank lines allowed:
//
//   quandrel-topics 1
//   q 12 <64 hex digits of the question's key> Commission's Rules/Purpose and permissible use
//   rule 1 - Commission's Rules
//
// The first line names the version. A "q" line gives a question's record
// number (from 1), its key (QuestionKey.h) and its topic in file form, the
// rest of the line. A question is found by its key, the number only a hint
// among identical questions, so that reordering the exam keeps every topic and
// a question changed elsewhere loses its own alone. A "rule" line is a node of
// the blueprint: how many questions a run draws from under the node, and how
// many of those must be right ("-" for no such bound); it is kept as read.
// Questions are written in record order, rules after them.
namespace topics {

// A blueprint node as its line gives it.
struct Rule {
    qint32 perRun = 0;
    std::optional<qint32> atLeast = std::nullopt;
    exam::TopicPath node = {};
    friend bool operator==(const Rule&, const Rule&) = default;
};

// A question's line.
struct Entry {
    qint32 number = 0;  // the record number written, from 1
    memory::Key key;
    exam::TopicPath topic;
};

// The file's lines, before they are matched to an exam's questions: of a
// damaged file, every line that reads.
struct TopicsFile {
    std::vector<Entry> entries;
    std::vector<Rule> rules;
};

// How reading the file went.
struct ReadResult {
    enum class Step {
        Missing,     // no file: no topics
        Read,        // `file` holds it
        Damaged,     // `file` holds every line that reads; `lines` says which did not
        Newer,       // a version this program does not know: never rewritten
        Unreadable,  // the system's `reason`
    };
    enum class Damage { NotUtf8, VersionLine, LineForm };
    Step step = Step::Missing;
    qint32 line = 0;                   // the first damaged line, from 1
    Damage damage = Damage::LineForm;  // of that line
    std::vector<qint32> lines = {};    // every damaged line, in order
    QString reason = {};
    TopicsFile file = {};
};

// The version this program reads and writes.
inline constexpr int kVersion = 1;

// The topics file of the exam at `examPath`: same folder, the exam's base
// name, extension ".topics".
QString topicsPathOf(const QString& examPath);

// Reads the file's text; never changes it. A damaged line is passed over: the
// lines after it are read as if it were not there.
ReadResult parse(const QByteArray& bytes);
ReadResult read(const QString& path);

// The file's text for an exam of `keys`, one topic per question (`perQuestion`
// indexed as the keys; an empty path for none), and `rules` as they were read.
QByteArray format(const std::vector<memory::Key>& keys,
                  const std::vector<exam::TopicPath>& perQuestion, const std::vector<Rule>& rules);

// Where a damaged topics file at `path` is kept before it is replaced: beside
// it, "ham.topics.damaged", else "ham.topics.damaged-2" and so on, the first
// name nothing has; empty when every one is taken.
QString damagedCopyPathOf(const QString& path);

// Writes `text` to `path` in one crash-safe replacement.
exam::Status write(const QString& path, const QByteArray& text);

// The topics of an exam of `keys` found in `file`: each line goes to the
// question whose key it names, the one at its record number first, then the
// first one not yet taken. Lines whose question is gone are counted in
// `lost`.
struct Matched {
    std::vector<exam::TopicPath> perQuestion;
    qint32 lost = 0;
};
Matched match(const TopicsFile& file, const std::vector<memory::Key>& keys);

}  // namespace topics
