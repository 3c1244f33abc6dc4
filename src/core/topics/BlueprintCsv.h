// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "core/topics/TopicTree.h"
#include "core/topics/TopicsFile.h"

// The blueprint as the command line prints and reads it: CSV under the header
// topic,questions,per_run,at_least, a row per node of the topic tree with the
// topic in file form, the questions at or under it, its Per run and its At
// least (empty for none). A table printed reads back as the same blueprint.
namespace topics {

inline constexpr char kBlueprintHeader[] = "topic,questions,per_run,at_least";

// The table of `tree` with the rules of `rules` on their nodes ("\r\n" line
// ends, the header first). A rule whose node is not in the tree is not shown.
QString blueprintTable(const std::vector<TopicNode>& tree, const std::vector<Rule>& rules);

// What is wrong with a line of a table read.
struct TableProblem {
    enum class What {
        Header,      // the first line is not the header
        Fields,      // not as many fields as the header
        NoTopic,     // the topic field is empty
        NotInExam,   // `topic` is no node of the tree
        Twice,       // `topic` has a row already
        NotPerRun,   // `text` is not a Per run: a whole number from 0
        NotAtLeast,  // `text` is not an At least: a whole number from 0
    };
    What what = What::Header;
    qint32 line = 0;     // from 1, the header's
    QString topic = {};  // in file form, as the row gives it
    QString text = {};
};

struct TableRead {
    // A rule for every row with a Per run or an At least, in the rows' order.
    std::vector<Rule> rules;
    std::vector<qint32> lines;  // the line of each rule
    std::vector<TableProblem> problems;
};

// Reads a table of the blueprint for an exam whose topic tree is `tree`: UTF-8,
// a byte order mark allowed, any line ends, fields quoted as RFC 4180 has it,
// blank lines skipped. The header names the columns, in any order, each once:
// topic, per_run and at_least, and questions, which may be left out and is
// not read. A Per run of 0 is none.
TableRead readBlueprintTable(const QByteArray& bytes, const std::vector<TopicNode>& tree);

}  // namespace topics
