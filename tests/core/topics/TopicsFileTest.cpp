// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>

#include "TempDir.h"
#include "TopicPaths.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/topics/TopicTree.h"
#include "core/topics/TopicsBeside.h"
#include "core/topics/TopicsFile.h"
#include "core/topics/TopicsMessages.h"

namespace {

using exam::TopicPath;
using topics::ReadResult;

// A key that stands for one question's content; the letter tells them apart.
memory::Key Key(char c) { return memory::Key(memory::kKeySize, c); }

// The key's hex text, as a question line carries it; the damage cases cut it to 62 characters, or
// 63 plus a g, to make it short or not hex.
QByteArray Hex(char c) { return Key(c).toHex(); }

// Only the last suffix is swapped for .topics; an earlier dot, as in x.y, stays.
TEST(TopicsFile, IsNamedAfterTheExamBesideIt) {
    EXPECT_EQ(topics::topicsPathOf(QStringLiteral("/a/b/ham.dat")),
              QStringLiteral("/a/b/ham.topics"));
    EXPECT_EQ(topics::topicsPathOf(QStringLiteral("/a/x.y.dat")), QStringLiteral("/a/x.y.topics"));
}

// What is written reads back as it was: the questions' topics in record order,
// those without one left out, the blueprint after them.
TEST(TopicsFile, WritesQuestionsInOrderThenRulesAndReadsThemBack) {
    // Record numbers in the file count from 1: question 0 is written as q 1 and question 2 as q 3,
    // while question 1, which has no topic, gets no line.
    const std::vector<memory::Key> keys = {Key('a'), Key('b'), Key('c')};
    // A level holding a slash, I/O, is written with the slash doubled as Rules/I//O, so that it is
    // not read as two levels; Grüße is written as its UTF-8 bytes.
    const std::vector<TopicPath> perQuestion = {
        TopicPath({QStringLiteral("Rules"), QStringLiteral("I/O")}), TopicPath(), Path("Grüße")};
    // A rule line is its Per run, then its At least or "-" when there is none, then its node.
    const std::vector<topics::Rule> rules = {{2, std::nullopt, Path("Rules")},
                                             {5, 3, Path("Grüße")}};
    const QByteArray text = topics::format(keys, perQuestion, rules);
    EXPECT_EQ(text,
              "quandrel-topics 1\n"
              "q 1 " +
                  Hex('a') +
                  " Rules/I//O\n"
                  "q 3 " +
                  Hex('c') +
                  " Gr\xC3\xBC\xC3\x9F"
                  "e\n"
                  "rule 2 - Rules\n"
                  "rule 5 3 Gr\xC3\xBC\xC3\x9F"
                  "e\n");

    // parse reads the text without knowing the exam; match then pairs its entries with the exam's
    // current question keys.
    const ReadResult r = topics::parse(text);
    ASSERT_EQ(r.step, ReadResult::Step::Read);
    EXPECT_EQ(r.file.rules, rules);
    // lost counts file lines that found no question; it is 0 when all three match.
    const topics::Matched m = topics::match(r.file, keys);
    EXPECT_EQ(m.perQuestion, perQuestion);
    EXPECT_EQ(m.lost, 0);
    // Written again, the text is the same: the file diffs only where it changed.
    EXPECT_EQ(topics::format(keys, m.perQuestion, r.file.rules), text);
}

// Questions are found by what they ask; the record number only breaks ties.
TEST(TopicsFile, MatchesQuestionsByContentWithTheNumberAsHint) {
    // The file as written for questions a, b, c, c (two identical ones).
    const QByteArray text =
        "quandrel-topics 1\n"
        "q 1 " +
        Hex('a') +
        " A\n"
        "q 2 " +
        Hex('b') +
        " B\n"
        "q 3 " +
        Hex('c') +
        " C first\n"
        "q 4 " +
        Hex('c') + " C second\n";
    // Each case matches this one parsed file against other keys.
    const ReadResult r = topics::parse(text);
    ASSERT_EQ(r.step, ReadResult::Step::Read);
    const struct {
        const char* what;
        std::vector<memory::Key> keys;
        std::vector<TopicPath> expected;
        // Lines of the file that found no question; a question added with no line of its own is
        // not counted.
        qint32 lost;
    } cases[] = {
        {"as written",
         {Key('a'), Key('b'), Key('c'), Key('c')},
         Paths({"A", "B", "C first", "C second"}),
         0},
        {"reordered",
         {Key('c'), Key('b'), Key('c'), Key('a')},
         Paths({"C second", "B", "C first", "A"}),
         0},
        {"one changed",
         {Key('a'), Key('x'), Key('c'), Key('c')},
         Paths({"A", "", "C first", "C second"}),
         1},
        // Identical questions cannot be told apart: the one standing at a
        // line's record number takes that line's topic first.
        {"one removed", {Key('a'), Key('c'), Key('c')}, Paths({"A", "C second", "C first"}), 1},
        {"one of the twins removed",
         {Key('a'), Key('b'), Key('c')},
         Paths({"A", "B", "C first"}),
         1},
        {"a question added in front",
         {Key('n'), Key('a'), Key('b'), Key('c'), Key('c')},
         Paths({"", "A", "B", "C second", "C first"}),
         0},
        {"all gone", {Key('z')}, Paths({""}), 4},
    };
    // In "reordered", the c at position 3 (question index 2) takes the q 3 line, "C first", and
    // the other c takes "C second"; "a question added in front" puts a c at record 4, so that one
    // takes "C second".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const topics::Matched m = topics::match(r.file, c.keys);
        EXPECT_EQ(m.perQuestion, c.expected);
        EXPECT_EQ(m.lost, c.lost);
    }
}

// Every kind of damage is found at its line; blank lines and CRLF line ends
// count as lines, and a byte order mark in front is allowed. A damaged line is
// passed over: every other line that reads is kept.
TEST(TopicsFile, DamageIsReportedWithItsLineAndTheOtherLinesKept) {
    // A well-formed question line for record 1, key a and topic A, reused by the cases.
    const QByteArray q = "q 1 " + Hex('a') + " A";
    using Lines = std::vector<qint32>;
    const struct {
        const char* what;
        QByteArray text;
        ReadResult::Step step;
        // Every damaged line, numbered from 1 and in order.
        Lines lines;  // the damaged ones
        ReadResult::Damage damage;
        // Question and rule lines read, whether or not the file is damaged.
        std::size_t kept;  // question and rule lines read
    } cases[] = {
        {"blank lines and CRLF",
         "quandrel-topics 1\r\n\r\n  \r\n" + q + "\r\nrule 0 - A\r\n",
         ReadResult::Step::Read,
         {},
         {},
         2},
        {"byte order mark",
         "\xEF\xBB\xBFquandrel-topics 1\n" + q + "\n",
         ReadResult::Step::Read,
         {},
         {},
         1},
        {"no last line end", "quandrel-topics 1\n" + q, ReadResult::Step::Read, {}, {}, 1},
        {"not UTF-8", "quandrel-topics 1\n" + q + "\nq 2 " + Hex('b') + " B\xFC\n",
         ReadResult::Step::Damaged, Lines{3}, ReadResult::Damage::NotUtf8, 1},
        {"empty file", "", ReadResult::Step::Damaged, Lines{1}, ReadResult::Damage::VersionLine, 0},
        {"another program's file", "Topics\n" + q, ReadResult::Step::Damaged, Lines{1},
         ReadResult::Damage::VersionLine, 1},
        {"version not a number", "quandrel-topics one\n", ReadResult::Step::Damaged, Lines{1},
         ReadResult::Damage::VersionLine, 0},
        {"version zero", "quandrel-topics 0\n", ReadResult::Step::Damaged, Lines{1},
         ReadResult::Damage::VersionLine, 0},
        {"blank line before the version", "\nquandrel-topics 1\n", ReadResult::Step::Damaged,
         Lines{1, 2}, ReadResult::Damage::VersionLine, 0},
        {"unknown kind of line", "quandrel-topics 1\n\n" + q + "\nquestion 1 A\n",
         ReadResult::Step::Damaged, Lines{4}, ReadResult::Damage::LineForm, 1},
        {"record number zero", "quandrel-topics 1\nq 0 " + Hex('a') + " A\n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"record number not a number", "quandrel-topics 1\nq x " + Hex('a') + " A\n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"short key", "quandrel-topics 1\nq 1 " + Hex('a').left(62) + " A\n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"key not hex", "quandrel-topics 1\nq 1 " + Hex('a').left(63) + "g A\n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"no topic", "quandrel-topics 1\nq 1 " + Hex('a') + "\n", ReadResult::Step::Damaged,
         Lines{2}, ReadResult::Damage::LineForm, 0},
        {"a topic of slashes alone", "quandrel-topics 1\nq 1 " + Hex('a') + " / \n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"two blanks", "quandrel-topics 1\nq  1 " + Hex('a') + " A\n", ReadResult::Step::Damaged,
         Lines{2}, ReadResult::Damage::LineForm, 0},
        {"rule without a node", "quandrel-topics 1\nrule 1 -\n", ReadResult::Step::Damaged,
         Lines{2}, ReadResult::Damage::LineForm, 0},
        {"rule count not a number", "quandrel-topics 1\nrule many - A\n", ReadResult::Step::Damaged,
         Lines{2}, ReadResult::Damage::LineForm, 0},
        {"rule bound neither a number nor -", "quandrel-topics 1\nrule 1 all A\n",
         ReadResult::Step::Damaged, Lines{2}, ReadResult::Damage::LineForm, 0},
        {"a line of no-break spaces is blank",
         "quandrel-topics 1\n\xC2\xA0\xC2\xA0\n" + q + "\n",
         ReadResult::Step::Read,
         {},
         {},
         1},
        {"lines on both sides of the damaged ones read",
         "quandrel-topics 1\nquestion 1 A\n" + q + "\nq 2 " + Hex('b') + " B\xFC\nrule 1 - A\n" +
             "q 3 " + Hex('c').left(20) + "\nq 4 " + Hex('d') + " D\n",
         ReadResult::Step::Damaged, Lines{2, 4, 6}, ReadResult::Damage::LineForm, 3},
        {"version 2", "quandrel-topics 2\nanything at all\n", ReadResult::Step::Newer, {}, {}, 0},
        {"version 10, not UTF-8 later",
         "quandrel-topics 10\n\xFF\n",
         ReadResult::Step::Newer,
         {},
         {},
         0},
    };
    // A version above 1 gives Newer and reads no further, so later damage, even bytes that are not
    // UTF-8, is not reported and nothing is kept. A first line that is not the version line is
    // damage, yet the lines after it are still read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = topics::parse(c.text);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.file.entries.size() + r.file.rules.size(), c.kept);
        // The line lists and the kind of damage are checked only for damaged files.
        if (c.step != ReadResult::Step::Damaged) continue;
        EXPECT_EQ(r.lines, c.lines);
        ASSERT_FALSE(c.lines.empty());
        // The line reported alone is the first damaged one.
        EXPECT_EQ(r.line, c.lines.front());
        EXPECT_EQ(r.damage, c.damage);
    }
}

// What a damaged file's other lines give is what an undamaged file with
// those lines alone gives.
TEST(TopicsFile, ADamagedFileGivesTheTopicsAndRulesOfItsOtherLines) {
    // The file is written whole, and then two of its lines are damaged.
    const std::vector<memory::Key> keys = {Key('a'), Key('b'), Key('c')};
    const std::vector<topics::Rule> rules = {{1, std::nullopt, Path("A")}, {2, 1, Path("C")}};
    const QByteArray good = topics::format(keys, Paths({"A", "B", "C"}), rules);
    QList<QByteArray> lines = good.split('\n');
    // The text ends with a line end, so the split ends with an empty piece.
    ASSERT_EQ(lines.size(), 7);    // the version, three questions, two rules, and ""
    // Element 2 is the second question's line, "q 2 " and its key; at 40 bytes the key is cut
    // short.
    lines[2] = lines[2].left(40);  // the second question's line cut short
    lines[4] = "rule 1 - ";        // the first rule's node gone
    const ReadResult r = topics::parse(lines.join('\n'));
    ASSERT_EQ(r.step, ReadResult::Step::Damaged);
    EXPECT_EQ(r.lines, (std::vector<qint32>{3, 5}));
    // Question b loses its topic, while a and c keep theirs.
    EXPECT_EQ(topics::match(r.file, keys).perQuestion, Paths({"A", "", "C"}));
    // Only the rule for C is kept; the damaged rule for A is left out.
    EXPECT_EQ(r.file.rules, (std::vector<topics::Rule>{rules[1]}));
}

// read gives Missing when nothing is at the path and Unreadable when something is there but cannot
// be read, and the problem text for the latter names the file.
TEST(TopicsFile, MissingAndUnreadableFilesAreToldApart) {
    TempDir dir;
    EXPECT_EQ(topics::read(dir.Path(QStringLiteral("none.topics"))).step,
              ReadResult::Step::Missing);
    // A folder by the file's name cannot be read as one.
    ASSERT_TRUE(QDir(dir.Folder()).mkdir(QStringLiteral("folder.topics")));
    const ReadResult r = topics::read(dir.Path(QStringLiteral("folder.topics")));
    EXPECT_EQ(r.step, ReadResult::Step::Unreadable);
    EXPECT_TRUE(topics::readProblem(r, dir.Path(QStringLiteral("folder.topics")))
                    .contains(QStringLiteral("folder.topics")));
}

// readProblem builds one paragraph: the shown path, the first damaged line and its kind, any
// further damaged lines, and the name that a copy of the damaged file will get in the file's
// folder.
TEST(TopicsFile, ProblemsNameTheFileAndTheLines) {
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("ham.topics"));
    const QString shown = QDir::toNativeSeparators(path);
    ReadResult r = topics::parse("quandrel-topics 1\n\n\nq 7\n");
    EXPECT_EQ(topics::readProblem(r, path),
              QStringLiteral("The topics file %1 is damaged at line 4: the line is neither a "
                             "question's topic nor a blueprint line. The exam is used with the "
                             "topics and blueprint lines that could be read. When the topics are "
                             "next saved, the damaged file is kept beside them as "
                             "ham.topics.damaged.")
                  .arg(shown))
        << topics::readProblem(r, path).toStdString();
    // The copy's name is one nothing has yet.
    dir.WriteBytes(QStringLiteral("ham.topics.damaged"), "earlier");
    r = topics::parse("quandrel-topics 1\nq 7\nq 8\nq 9\n");
    EXPECT_EQ(topics::readProblem(r, path),
              QStringLiteral("The topics file %1 is damaged at line 2: the line is neither a "
                             "question's topic nor a blueprint line. Lines 3, 4 are damaged too. "
                             "The exam is used with the topics and blueprint "
                             "lines that could be read. When the topics are next saved, the "
                             "damaged file is kept beside them as ham.topics.damaged-2.")
                  .arg(shown))
        << topics::readProblem(r, path).toStdString();
    // A version above 1 is told as a newer version, not as damage.
    r = topics::parse("quandrel-topics 3\n");
    EXPECT_TRUE(topics::readProblem(r, path).contains(u"newer version"));
    // A file read without damage gives no problem text, even with an empty path.
    EXPECT_TRUE(topics::readProblem(topics::parse("quandrel-topics 1\n"), {}).isEmpty());
}

// An import's Per runs become its blueprint when they stand together for the
// questions imported; otherwise the topics come alone.
TEST(ImportedBlueprint, KeepsThePerRunsOnlyWhenEveryOneStands) {
    // In GIFT, each $CATEGORY line sets the topic of the questions after it: One and Two fall
    // under A/B, Three under C.
    const interchange::Imported base = interchange::importBank(
        interchange::read(interchange::Format::Gift,
                          "$CATEGORY: A/B\n\nOne {T}\n\nTwo {T}\n\n$CATEGORY: C\n\nThree {T}\n"));
    ASSERT_EQ(base.topics, Paths({"A/B", "A/B", "C"}));
    using Rules = std::vector<topics::Rule>;
    // Each case sets the import's group draws, as {node, count}; rules lists what they become, and
    // leftOut tells whether they were dropped.
    const struct {
        const char* what;
        std::vector<interchange::GroupDraw> draws;
        Rules rules;
        // The draws are dropped together: one that would be refused leaves no rules, not the
        // others alone.
        bool leftOut;
    } cases[] = {
        {"none", {}, {}, false},
        {"a parent and another node",
         {{Path("A"), 2}, {Path("C"), 1}},
         Rules{{2, std::nullopt, Path("A")}, {1, std::nullopt, Path("C")}},
         false},
        {"nested", {{Path("A"), 1}, {Path("A/B"), 1}}, {}, true},
        {"one node twice", {{Path("C"), 1}, {Path("C"), 1}}, {}, true},
        {"more than the node's questions", {{Path("A/B"), 1}, {Path("C"), 2}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of base per case, so that one case's draws never reach the next.
        interchange::Imported imported = base;
        imported.draws = c.draws;
        // In "a parent and another node", A holds two questions through A/B and C holds one, so
        // counts of 2 and 1 fit exactly; in the last case C holds one question yet asks 2.
        const topics::ImportedBlueprint got = topics::importedBlueprint(imported);
        EXPECT_EQ(got.rules, c.rules);
        EXPECT_EQ(got.leftOut, c.leftOut);
    }
}

// Every level on a question's path is a node, even one no question names itself: Rules/Bands is
// counted only through Rules/Bands/HF.
TEST(TopicTree, CountsEveryLevelWithParentsBeforeChildren) {
    const std::vector<TopicPath> perQuestion =
        Paths({"Rules/Purpose", "Math", "", "Rules", "Rules/Purpose", "Rules/Bands/HF", "Math"});
    // Rules counts questions 0, 3, 4 and 5; sorting by path puts each parent just before its
    // children.
    const std::vector<topics::TopicNode> expected = {
        {Path("Math"), 2},           {Path("Rules"), 4},         {Path("Rules/Bands"), 1},
        {Path("Rules/Bands/HF"), 1}, {Path("Rules/Purpose"), 2},
    };
    EXPECT_EQ(topics::topicTree(perQuestion), expected);
    // Questions without a topic add no node.
    EXPECT_TRUE(topics::topicTree(Paths({"", ""})).empty());
}

// Renaming and merging move a node with everything under it, in the questions
// and in the blueprint; a rule that lands on another adds to it, so that a run
// still draws as many questions.
TEST(TopicTree, MovingANodeTakesItsQuestionsAndRules) {
    // moveNode edits the questions and the rules in place; its return value equals, in each case,
    // the number of questions whose topic moved.
    const struct {
        const char* what;
        // The node moved, and the one it lands on.
        TopicPath from;
        TopicPath to;
        std::vector<TopicPath> questions;
        std::vector<topics::Rule> rules;
        // "rename" moves A and A/x, 2 questions, and leaves AB, which only starts with the same
        // letter; "under itself" moves nothing and returns 0.
        qint32 changed;
    } cases[] = {
        {"rename",
         Path("A"),
         topics::renamed(Path("A"), QStringLiteral("Z")),
         Paths({"Z", "Z/x", "B", "AB"}),
         {{1, std::nullopt, Path("Z/x")}, {2, 1, Path("B")}},
         2},
        {"merge into another",
         Path("A/x"),
         Path("B"),
         Paths({"A", "B", "B", "AB"}),
         {{3, 1, Path("B")}},  // A/x's Per run is added to B's
         1},
        {"merge into a node whose rule has no At least",
         Path("B"),
         Path("A/x"),
         Paths({"A", "A/x", "A/x", "AB"}),
         {{3, 1, Path("A/x")}},  // the Per runs added, B's At least taken
         1},
        {"under itself",
         Path("A"),
         Path("A/y"),
         Paths({"A", "A/x", "B", "AB"}),
         {{1, std::nullopt, Path("A/x")}, {2, 1, Path("B")}},
         0},
    };
    // For "merge into another", A/x's rule of 1 is added to B's 2, giving 3, and B keeps its At
    // least of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The questions and rules are fresh for each case, because moveNode changes them.
        std::vector<TopicPath> questions = Paths({"A", "A/x", "B", "AB"});
        std::vector<topics::Rule> rules = {{1, std::nullopt, Path("A/x")}, {2, 1, Path("B")}};
        EXPECT_EQ(topics::moveNode(questions, rules, c.from, c.to), c.changed);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(rules, c.rules);
    }
}

}  // namespace
