// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/BlueprintCsv.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/interchange/bank/CsvRows.h"
#include "core/memory/MemoryStats.h"

namespace topics {
namespace {

using Row = interchange::bank::CsvRow;

// The table's rows; lines of blanks give none.
std::vector<Row> rowsOf(const QString& text) {
    // Each row keeps its fields and the line it came from.
    std::vector<Row> rows = interchange::bank::csvRows(text, u',');
    // A line of blanks comes back as one blank field; removing that row leaves the other rows'
    // line numbers as they were, so problems still name the file's lines.
    std::erase_if(rows, [](const Row& r) {
        return r.fields.size() == 1 && r.fields.front().trimmed().isEmpty();
    });
    return rows;
}

// A whole number from 0 written in `text`; none for an empty text.
bool readCount(const QString& text, std::optional<qint32>& count) {
    const QString t = text.trimmed();
    // Reset first, so an empty text or a refused one leaves no count.
    count.reset();
    if (t.isEmpty()) return true;
    bool isNumber = false;
    const int n = t.toInt(&isNumber);
    // Blanks around the number are ignored; "-3" reads as a number and is refused as below 0, and
    // "2.5" or "x" are not numbers.
    if (!isNumber || n < 0) return false;
    count = n;
    return true;
}

}  // namespace

QString blueprintTable(const std::vector<TopicNode>& tree, const std::vector<Rule>& rules) {
    // A node given twice (a file another program wrote) shows its first rule.
    std::map<exam::TopicPath, const Rule*> ruleOf;
    // emplace keeps the first rule for a node and ignores later ones.
    for (const Rule& r : rules) ruleOf.emplace(r.node, &r);
    QString out = QString::fromLatin1(kBlueprintHeader) + QStringLiteral("\r\n");
    for (const TopicNode& node : tree) {
        // Every node of the tree gets a line, ruled or not: its topic in file form and its
        // question count, then the rule's two cells.
        out +=
            memory::csvField(node.path.fileForm()) + u',' + QString::number(node.questions) + u',';
        if (const auto found = ruleOf.find(node.path); found != ruleOf.end()) {
            const Rule& r = *found->second;
            // A Per run of 0 is written as an empty cell, while an At least is written whenever
            // present, 0 included: a rule of Per run 0 and At least 3 ends ",3".
            if (r.perRun > 0) out += QString::number(r.perRun);
            out += u',';
            if (r.atLeast) out += QString::number(*r.atLeast);
        } else {
            // A node without a rule ends with two empty cells, e.g. "topic,5,,".
            out += u',';
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

TableRead readBlueprintTable(const QByteArray& bytes, const std::vector<TopicNode>& tree) {
    TableRead read;
    QString text = QString::fromUtf8(bytes);
    // Without removing the byte-order mark, the first header name would not compare equal.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const std::vector<Row> rows = rowsOf(text);
    // The columns by their names: the questions column, which is not read,
    // may be left out, and the columns may come in any order.
    QStringList given;
    if (!rows.empty()) {
        // Names are trimmed, so " per_run " matches.
        for (const QString& f : rows.front().fields) given << f.trimmed();
    }
    const qsizetype topicColumn = given.indexOf(QStringLiteral("topic"));
    const qsizetype perRunColumn = given.indexOf(QStringLiteral("per_run"));
    const qsizetype atLeastColumn = given.indexOf(QStringLiteral("at_least"));
    // A header names all three read columns, no name twice, and only names from kBlueprintHeader;
    // "at_least,topic,per_run" passes.
    const bool isHeader =
        topicColumn >= 0 && perRunColumn >= 0 && atLeastColumn >= 0 &&
        given.size() == QSet<QString>(given.begin(), given.end()).size() &&
        std::all_of(given.begin(), given.end(), [](const QString& name) {
            return QString::fromLatin1(kBlueprintHeader).split(u',').contains(name);
        });
    // The header must be the file's first line: a file opening with a line of blanks fails here,
    // and only the Header problem is returned, with no rules.
    if (rows.empty() || rows.front().line != 1 || !isHeader) {
        read.problems.push_back({TableProblem::What::Header, 1});
        return read;
    }
    std::set<exam::TopicPath> nodes;
    for (const TopicNode& n : tree) nodes.insert(n.path);
    std::set<exam::TopicPath> seen;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const auto problem = [&](TableProblem::What what, const QString& topic = {},
                                 const QString& value = {}) {
            read.problems.push_back({what, row.line, topic, value});
        };
        // Every row needs exactly as many fields as the header.
        if (row.fields.size() != given.size()) {
            problem(TableProblem::What::Fields);
            continue;
        }
        const QString topic = row.fields[topicColumn].trimmed();
        const exam::TopicPath node = exam::TopicPath::fromFileForm(topic);
        if (node.isEmpty()) {
            problem(TableProblem::What::NoTopic);
            continue;
        }
        if (!nodes.contains(node)) {
            problem(TableProblem::What::NotInExam, topic);
            continue;
        }
        // A second row for a node is refused as Twice; the first row's rule stands.
        if (!seen.insert(node).second) {
            problem(TableProblem::What::Twice, topic);
            continue;
        }
        std::optional<qint32> perRun;
        std::optional<qint32> atLeast;
        // Per run is read before At least, so when both cells are bad only Per run is reported.
        if (!readCount(row.fields[perRunColumn], perRun)) {
            problem(TableProblem::What::NotPerRun, topic, row.fields[perRunColumn].trimmed());
            continue;
        }
        if (!readCount(row.fields[atLeastColumn], atLeast)) {
            problem(TableProblem::What::NotAtLeast, topic, row.fields[atLeastColumn].trimmed());
            continue;
        }
        // Rows that say nothing are dropped; one with an At least but no Per run is kept with Per
        // run 0, so refusalsOf can report it.
        if (perRun.value_or(0) == 0 && !atLeast) continue;
        read.rules.push_back({perRun.value_or(0), atLeast, node});
        // `lines` runs alongside `rules`, one file line per rule.
        read.lines.push_back(row.line);
    }
    return read;
}

}  // namespace topics
