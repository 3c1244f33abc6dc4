// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "TopicPaths.h"
#include "core/topics/BlueprintCsv.h"

namespace {

using exam::TopicPath;
using topics::Rule;
using topics::TableProblem;

// Geo, "Geo/Europe, capitals" and "Space/Sun//Moon" (one level "Sun/Moon").
std::vector<topics::TopicNode> Tree() {
    return topics::topicTree({Path("Geo/Europe, capitals"), Path("Space/Sun//Moon"), Path("Geo")});
}

// The table printed reads back as the blueprint it shows; a rule whose node
// is gone is not printed.
TEST(BlueprintTable, APrintedTableReadsBackAsItsBlueprint) {
    const std::vector<Rule> rules = {
        {2, 1, Path("Geo")}, {0, 0, Path("Space/Sun//Moon")}, {1, std::nullopt, Path("Gone")}};
    const QString table = topics::blueprintTable(Tree(), rules);
    EXPECT_EQ(table, QStringLiteral("topic,questions,per_run,at_least\r\n"
                                    "Geo,2,2,1\r\n"
                                    "\"Geo/Europe, capitals\",1,,\r\n"
                                    "Space,1,,\r\n"
                                    "Space/Sun//Moon,1,,0\r\n"));
    const topics::TableRead read = topics::readBlueprintTable(table.toUtf8(), Tree());
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.rules, (std::vector<Rule>{rules[0], rules[1]}));
    EXPECT_EQ(read.lines, (std::vector<qint32>{2, 5}));
}

// Rows are numbered by the line they start on, whatever the line ends, a
// byte order mark, blank lines or a quoted line break; every bad row is told.
TEST(BlueprintTable, EveryBadRowIsToldWithItsLine) {
    const QByteArray text =
        "\xEF\xBB\xBFtopic , questions,per_run,at_least\n"
        "\n"
        "Geo,,3,\r\n"
        "\"Geo/Europe,\n capitals\",,1,\n"
        "Geo/Asia,,1,\n"
        "Space,,,\n"
        "   \n"
        "geo,,,\n"
        ",,1,\n"
        "\"Geo/Europe, capitals\",,x,\n"
        "Space/Sun//Moon,,1,-1\n"
        "Geo,,1,\n"
        "Space,1,2\n";
    const topics::TableRead read = topics::readBlueprintTable(text, Tree());
    using What = TableProblem::What;
    const std::vector<std::tuple<What, qint32, QString, QString>> expected = {
        {What::NotInExam, 4, QStringLiteral("Geo/Europe,\n capitals"), {}},
        {What::NotInExam, 6, QStringLiteral("Geo/Asia"), {}},
        {What::NotInExam, 9, QStringLiteral("geo"), {}},
        {What::NoTopic, 10, {}, {}},
        {What::NotPerRun, 11, QStringLiteral("Geo/Europe, capitals"), QStringLiteral("x")},
        {What::NotAtLeast, 12, QStringLiteral("Space/Sun//Moon"), QStringLiteral("-1")},
        {What::Twice, 13, QStringLiteral("Geo"), {}},
        {What::Fields, 14, {}, {}},
    };
    std::vector<std::tuple<What, qint32, QString, QString>> told;
    for (const TableProblem& p : read.problems) told.emplace_back(p.what, p.line, p.topic, p.text);
    EXPECT_EQ(told, expected);
    EXPECT_EQ(read.rules, (std::vector<Rule>{{3, std::nullopt, Path("Geo")}}));
    EXPECT_EQ(read.lines, (std::vector<qint32>{3}));

    for (const QByteArray& header :
         {QByteArray(), QByteArray("topic,questions,per_run\nGeo,,1\n"), QByteArray("\nGeo,,1,\n"),
          QByteArray("Geo,2,1,\n"), QByteArray("topic,per_run,per_run,at_least\nGeo,1,1,\n"),
          QByteArray("topic,per_run,at_least,notes\nGeo,1,,x\n")}) {
        const topics::TableRead wrong = topics::readBlueprintTable(header, Tree());
        ASSERT_EQ(wrong.problems.size(), 1U) << header.constData();
        EXPECT_EQ(wrong.problems[0].what, What::Header);
        EXPECT_EQ(wrong.problems[0].line, 1);
        EXPECT_TRUE(wrong.rules.empty());
    }
}

// The header names the columns: the questions column, printed but never
// read, may be left out, and the columns may come in any order.
TEST(BlueprintTable, ColumnsAreFoundByTheirNames) {
    const std::vector<Rule> rules = {{2, 1, Path("Geo")}, {1, std::nullopt, Path("Space")}};
    for (const char* text : {"topic,per_run,at_least\nGeo,2,1\nSpace,1,\n",
                             "at_least,topic,questions,per_run\n1,Geo,,2\n,Space,7,1\n"}) {
        SCOPED_TRACE(text);
        const topics::TableRead read = topics::readBlueprintTable(text, Tree());
        EXPECT_TRUE(read.problems.empty());
        EXPECT_EQ(read.rules, rules);
        EXPECT_EQ(read.lines, (std::vector<qint32>{2, 3}));
    }
    // A row goes by the header's columns: four fields under three are too many.
    const topics::TableRead wrong =
        topics::readBlueprintTable("topic,per_run,at_least\nGeo,,2,1\n", Tree());
    ASSERT_EQ(wrong.problems.size(), 1U);
    EXPECT_EQ(wrong.problems[0].what, TableProblem::What::Fields);
}

}  // namespace
