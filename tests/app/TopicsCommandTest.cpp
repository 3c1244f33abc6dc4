// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QTextStream>
#include <tuple>

#include "CommandRun.h"
#include "Records.h"
#include "TempDir.h"
#include "TopicPaths.h"
#include "app/CommandLine.h"
#include "core/interchange/Interchange.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"

namespace {

// The fixture shares a folder, an exam ham.dat of four true-or-false questions, and those
// questions, between the helpers; the topics file ham.topics lies beside the exam, where the
// commands read and write it.
class TopicsCommand : public ::testing::Test {
  protected:
    TopicsCommand() {
        // The texts mark the questions 1 to 4 in the stats output below.
        for (const char* text : {"Paris?", "A star?", "Lyon?", "Moon?"}) {
            questions.push_back(KeyedQuestion(QStringLiteral("TF"), QStringLiteral("T"),
                                              QStringLiteral("T"), QString::fromUtf8(text)));
        }
        exam = dir.WriteExam(QStringLiteral("ham.dat"), MakeHeader({.name = QStringLiteral("Ham")}),
                             questions);
    }
    // The n-th topic path goes with the n-th question, as the stats check shows; an empty path
    // leaves that question without a topic, and any rules given become the blueprint in the
    // written file.
    void WriteTopics(std::initializer_list<const char*> fileForms,
                     const std::vector<topics::Rule>& rules = {}) {
        std::vector<memory::Key> keys;
        std::vector<exam::TopicPath> paths;
        for (const exam::ExamRecord& q : questions) keys.push_back(memory::keyOf(q));
        for (const char* f : fileForms) paths.push_back(Path(f));
        dir.WriteBytes(QStringLiteral("ham.topics"), topics::format(keys, paths, rules));
    }
    // The blueprint the topics file holds now.
    std::vector<topics::Rule> RulesOnDisk() {
        // Read straight from the file, so a check sees what the command wrote, not what it
        // printed.
        return topics::read(dir.Path(QStringLiteral("ham.topics"))).file.rules;
    }

    TempDir dir;
    std::vector<exam::ExamRecord> questions;
    QString exam;
};

TEST_F(TopicsCommand, PrintsEveryNodeWithTheQuestionsUnderIt) {
    // Worked counts: questions 1 and 3 sit under Geo/Europe, capitals, so both that node and its
    // parent Geo count 2; Space counts 1; question 4 has no topic and appears nowhere. Parents
    // come before children, and a topic holding a comma is quoted.
    WriteTopics({"Geo/Europe, capitals", "Space", "Geo/Europe, capitals", ""});
    const Outcome o = Quandrel({QStringLiteral("topics"), exam});
    // Without rules the per_run and at_least columns are empty.
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("topic,questions,per_run,at_least\r\n"
                                    "Geo,2,,\r\n"
                                    "\"Geo/Europe, capitals\",2,,\r\n"
                                    "Space,1,,\r\n"));
    EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();

    // The statistics end with each question's topic.
    const Outcome stats = Quandrel({QStringLiteral("stats"), exam, QStringLiteral("--memory"),
                                    dir.Path(QStringLiteral("none.sqlite"))});
    ASSERT_EQ(stats.status, cli::kWritten) << stats.err.toStdString();
    // Splitting on CRLF leaves an empty string after the last row, hence 6 parts for a header and
    // four questions.
    const QStringList lines = stats.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].endsWith(u",p_right,topic"));
    // Question 1's row has ten empty columns before its quoted topic; question 4's topic column is
    // empty.
    EXPECT_EQ(lines[1], QStringLiteral("1,Paris?,,,,,,,,,,\"Geo/Europe, capitals\""));
    EXPECT_EQ(lines[2], QStringLiteral("2,A star?,,,,,,,,,,Space"));
    EXPECT_EQ(lines[4], QStringLiteral("4,Moon?,,,,,,,,,,"));
}

TEST_F(TopicsCommand, EndsAsStatsDoesOnEveryFailure) {
    const struct {
        const char* what;
        QByteArray topics;  // none: no topics file
        QStringList arguments;
        int status;
        QString out;
        QString err;  // a part of it
    } cases[] = {
        {"no topics file",
         {},
         {exam},
         cli::kWritten,
         QStringLiteral("topic,questions,per_run,at_least\r\n"),
         {}},
        {"damaged",
         "quandrel-topics 1\n\nq one\n",
         {exam},
         cli::kNotWritten,
         {},
         QStringLiteral("ham.topics is damaged at line 3")},
        {"newer",
         "quandrel-topics 2\n",
         {exam},
         cli::kNotWritten,
         {},
         QStringLiteral("newer version")},
        {"no exam",
         {},
         {dir.Path(QStringLiteral("gone.dat"))},
         cli::kNotWritten,
         {},
         QStringLiteral("gone.dat")},
        {"no arguments", {}, {}, cli::kUsageError, {}, QStringLiteral("quandrel topics EXAM.dat")},
        {"two exams", {}, {exam, exam}, cli::kUsageError, {}, QStringLiteral("expected")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case so one case's file never carries into the next.
        QFile::remove(dir.Path(QStringLiteral("ham.topics")));
        // A null array, written {}, means no file; a non-null one, even empty, is written as
        // given.
        if (!c.topics.isNull()) dir.WriteBytes(QStringLiteral("ham.topics"), c.topics);
        const Outcome o = Quandrel(QStringList{QStringLiteral("topics")} + c.arguments);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out, c.out);
        // An empty expected part is contained in any text, so those cases leave the error
        // unchecked.
        EXPECT_TRUE(o.err.contains(c.err)) << o.err.toStdString();
        // Reading never rewrites the file.
        if (!c.topics.isNull()) {
            EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), c.topics);
        }
    }
}

// The table shows the blueprint; the same table, changed, sets it. What it
// prints reads back as the blueprint it shows.
TEST_F(TopicsCommand, PrintsTheBlueprintAndSetsItFromATable) {
    // Each rule is Per run, then At least (none when empty), then the topic: Geo draws 2 with at
    // least 1 and Space/Stars draws 1, so a run draws 2 + 1 = 3.
    WriteTopics({"Geo/France", "Space/Stars", "Geo/Italy", "Space"},
                {{2, 1, Path("Geo")}, {1, std::nullopt, Path("Space/Stars")}});
    // Space counts 2 because question 4 sits on Space itself and question 2 under Space/Stars.
    const QString table = QStringLiteral(
        "topic,questions,per_run,at_least\r\n"
        "Geo,2,2,1\r\n"
        "Geo/France,1,,\r\n"
        "Geo/Italy,1,,\r\n"
        "Space,2,,\r\n"
        "Space/Stars,1,1,\r\n");
    const Outcome printed = Quandrel({QStringLiteral("topics"), exam});
    ASSERT_EQ(printed.status, cli::kWritten) << printed.err.toStdString();
    EXPECT_EQ(printed.out, table);

    const QByteArray before = dir.ReadBytes(QStringLiteral("ham.topics"));
    // The printed table fed back unchanged must give a byte-identical topics file.
    const QString same = dir.WriteBytes(QStringLiteral("same.csv"), table.toUtf8());
    const Outcome again =
        Quandrel({QStringLiteral("topics"), exam, QStringLiteral("--blueprint"), same});
    ASSERT_EQ(again.status, cli::kWritten) << again.err.toStdString();
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), before);
    // Setting the blueprint prints nothing on standard output; the summary names the topics file
    // with native separators.
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_EQ(again.Summary(),
              QStringLiteral("%1: the blueprint draws 3 questions a run")
                  .arg(QDir::toNativeSeparators(dir.Path(QStringLiteral("ham.topics")))));

    // Topics left out get none; the questions column is not read.
    const QString changed = dir.WriteBytes(QStringLiteral("changed.csv"),
                                           "topic,questions,per_run,at_least\n"
                                           "Space,99,2,2\n"
                                           "Geo/Italy,,1,0\n"
                                           "Geo/France,,1,\n");
    const Outcome set =
        Quandrel({QStringLiteral("topics"), exam, QStringLiteral("--blueprint"), changed});
    ASSERT_EQ(set.status, cli::kWritten) << set.err.toStdString();
    const std::vector<topics::Rule> rules = RulesOnDisk();
    // Worked rows: Space's 99 is ignored and it gets 2 with at least 2; Geo/Italy keeps an At
    // least of 0, apart from empty; Geo/France gets no At least; Geo and Space/Stars, absent, lose
    // their rules. The rules keep the table's row order.
    EXPECT_EQ(rules, (std::vector<topics::Rule>{{2, 2, Path("Space")},
                                                {1, 0, Path("Geo/Italy")},
                                                {1, std::nullopt, Path("Geo/France")}}));

    // The questions column may be left out.
    const QString bare = dir.WriteBytes(QStringLiteral("bare.csv"),
                                        "topic,per_run,at_least\nGeo,2,1\nSpace/Stars,1,\n");
    const Outcome noCount =
        Quandrel({QStringLiteral("topics"), exam, QStringLiteral("--blueprint"), bare});
    ASSERT_EQ(noCount.status, cli::kWritten) << noCount.err.toStdString();
    // This table puts back the first blueprint, replacing the rules just set.
    EXPECT_EQ(RulesOnDisk(), (std::vector<topics::Rule>{{2, 1, Path("Geo")},
                                                        {1, std::nullopt, Path("Space/Stars")}}));
}

// --each with --level gives every node of the level that Per run and every
// other node none.
TEST_F(TopicsCommand, EachGivesEveryNodeOfALevelItsPerRun) {
    // Worked: at level 2 the nodes are Geo/France, Geo/Italy and Space/Stars, one question each,
    // so each gets 1 and a run draws 3; Geo's old rule goes, and Space, at level 1, gets none. The
    // rules come out sorted by path.
    WriteTopics({"Geo/France", "Space/Stars", "Geo/Italy", "Space"}, {{2, 1, Path("Geo")}});
    const Outcome o =
        Quandrel({QStringLiteral("topics"), exam, QStringLiteral("--each"), QStringLiteral("1"),
                  QStringLiteral("--level"), QStringLiteral("2")});
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(RulesOnDisk(), (std::vector<topics::Rule>{{1, std::nullopt, Path("Geo/France")},
                                                        {1, std::nullopt, Path("Geo/Italy")},
                                                        {1, std::nullopt, Path("Space/Stars")}}));
    EXPECT_TRUE(o.Summary().endsWith(u"the blueprint draws 3 questions a run"));
}

// A table or level that cannot be the blueprint leaves the file as it was,
// and says which topic on which line; a mistake in the command is a usage
// error.
TEST_F(TopicsCommand, ABlueprintThatCannotStandWritesNothing) {
    WriteTopics({"Geo/France", "Space/Stars", "Geo/Italy", "Space"}, {{2, 1, Path("Geo")}});
    // Every case, whether it fails or is a usage error, must leave these bytes in place.
    const QByteArray before = dir.ReadBytes(QStringLiteral("ham.topics"));
    // Each table in a file of its own: blue1.csv, blue2.csv and so on.
    int tables = 0;
    // The counter advances as the case array below is built, in its written order, so the first
    // table is blue1.csv and so on; reordering the cases changes the expected file names.
    const auto blueprint = [&](const char* text) {
        const QString name = QStringLiteral("blue%1.csv").arg(++tables);
        return QStringList{
            QStringLiteral("--blueprint"),
            dir.WriteBytes(name, QByteArray("topic,questions,per_run,at_least\n") + text)};
    };
    // Builds the --each and --level options from plain text, so cases can pass bad values.
    const auto level = [](const char* each, const char* l) {
        return QStringList{QStringLiteral("--each"), QString::fromUtf8(each),
                           QStringLiteral("--level"), QString::fromUtf8(l)};
    };
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        QString err;  // a part of it
    } cases[] = {
        {"a topic not in the exam", blueprint("Geo,,1,\nGeo/Spain,,1,\n"), cli::kNotWritten,
         QStringLiteral("blue1.csv:3: \"Geo/Spain\" is no topic of ")},
        {"at least above per run", blueprint("Space,,1,\nGeo,,1,2\n"), cli::kNotWritten,
         QStringLiteral("blue2.csv:3: Geo: At least is above Per run.")},
        {"nested, told at the later line", blueprint("Space/Stars,,1,\nGeo/Italy,,,\nSpace,,1,\n"),
         cli::kNotWritten,
         QStringLiteral("blue3.csv:4: Space \u203A Stars and Space both have a Per run, but one "
                        "is under the other.")},
        {"more than the node holds", blueprint("Geo/France,,2,\n"), cli::kNotWritten,
         QStringLiteral(
             "blue4.csv:2: Geo \u203A France: Per run is above the 1 question under it.")},
        {"not a number", blueprint("Geo,,two,\n"), cli::kNotWritten,
         QStringLiteral("blue5.csv:2: \"Geo\": the Per run \"two\" is not a whole number from 0")},
        {"no header",
         {QStringLiteral("--blueprint"), dir.WriteBytes(QStringLiteral("bare.csv"), "Geo,,1,\n")},
         cli::kNotWritten,
         QStringLiteral("bare.csv:1: the first line does not name the columns "
                        "\"topic,questions,per_run,at_least\"")},
        {"no table file",
         {QStringLiteral("--blueprint"), dir.Path(QStringLiteral("gone.csv"))},
         cli::kNotWritten,
         QStringLiteral("gone.csv")},
        {"each above a node's questions", level("2", "2"), cli::kNotWritten,
         QStringLiteral("Geo \u203A France: Per run is above the 1 question under it.")},
        {"no topic at that level", level("1", "3"), cli::kNotWritten,
         QStringLiteral("has no topic at level 3")},
        {"each without level",
         {QStringLiteral("--each"), QStringLiteral("1")},
         cli::kUsageError,
         QStringLiteral("--each and --level go together")},
        {"each of none", level("0", "1"), cli::kUsageError,
         QStringLiteral("not a number of questions: 0")},
        {"level of none", level("1", "top"), cli::kUsageError, QStringLiteral("not a level: top")},
        {"both ways", blueprint("Geo,,1,\n") + level("1", "1"), cli::kUsageError,
         QStringLiteral("give --blueprint or --each, not both")},
    };
    // Each case runs against the same unchanged topics file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Quandrel(QStringList{QStringLiteral("topics"), exam} + c.arguments);
        EXPECT_EQ(o.status, c.status);
        // Failures and usage errors alike print nothing on standard output.
        EXPECT_TRUE(o.out.isEmpty());
        EXPECT_TRUE(o.err.contains(c.err)) << o.err.toStdString();
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), before);
    }
}

// The command line's import puts the bank's topics beside the exam, and its
// export writes them back from there.
TEST(TopicsImportExport, TopicsGoBesideTheExamAndComeBackOut) {
    TempDir dir;
    // The course prefix and top are dropped: the first two questions go under Rules/Purpose, and
    // the third, in the top category, gets no topic.
    const QString source = dir.WriteBytes(QStringLiteral("bank.gift"),
                                          "$CATEGORY: $course$/top/Rules/Purpose\n"
                                          "::one:: Is it so? {T}\n\n"
                                          "::two:: Is it not? {F}\n\n"
                                          "$CATEGORY: $course$/top\n"
                                          "::three:: And this? {T}\n");
    const QString examPath = dir.Path(QStringLiteral("ham.dat"));
    const Outcome imported = Quandrel({QStringLiteral("import"), source, examPath});
    ASSERT_EQ(imported.status, cli::kWritten) << imported.err.toStdString();
    // One topic, two nodes with the level above it.
    EXPECT_TRUE(imported.err.contains(QStringLiteral(" found, 2 with the levels above them\n")))
        << imported.err.toStdString();
    const Outcome table = Quandrel({QStringLiteral("topics"), examPath});
    // Rules counts 2 through its child Rules/Purpose; the third question has no topic and is not
    // listed.
    EXPECT_EQ(table.out, QStringLiteral("topic,questions,per_run,at_least\r\n"
                                        "Rules,2,,\r\n"
                                        "Rules/Purpose,2,,\r\n"));

    const QString target = dir.Path(QStringLiteral("out.gift"));
    const Outcome exported = Quandrel({QStringLiteral("export"), examPath, target});
    ASSERT_EQ(exported.status, cli::kWritten) << exported.err.toStdString();
    const QString written = QString::fromUtf8(dir.ReadBytes(QStringLiteral("out.gift")));
    // The export puts the course prefix and top back in front of the topic.
    EXPECT_TRUE(written.contains(QStringLiteral("$CATEGORY: $course$/top/Rules/Purpose")))
        << written.toStdString();

    // A bank without topics leaves no topics file behind, and clears an old one.
    const QString plain = dir.WriteBytes(QStringLiteral("plain.gift"), "::one:: Is it so? {T}\n");
    const Outcome again =
        Quandrel({QStringLiteral("import"), plain, examPath, QStringLiteral("--force")});
    ASSERT_EQ(again.status, cli::kWritten) << again.err.toStdString();
    EXPECT_EQ(Quandrel({QStringLiteral("topics"), examPath}).out,
              QStringLiteral("topic,questions,per_run,at_least\r\n"));
}

// A QTI 1.2 bank of a group for each of `groups`: its title, its selection
// number and how many true-or-false questions it holds.
QByteArray GroupedBank(std::initializer_list<std::tuple<const char*, const char*, int>> groups) {
    // Each group becomes a section inside one root section, numbered from 1 as g1, g2 and so on.
    QByteArray sections;
    int n = 0;
    // The selection number goes in as given text, so a test can ask for more than the group holds.
    for (const auto& [title, number, count] : groups) {
        sections += QByteArray("<section ident=\"g") + QByteArray::number(++n) + "\" title=\"" +
                    title + "\"><selection_ordering><selection><selection_number>" + number +
                    "</selection_number></selection></selection_ordering>";
        for (int i = 0; i < count; ++i) {
            // Item ids join group and item number, so q1-0 is the first question of the first
            // group; the question text carries the same id.
            const QByteArray id = QByteArray::number(n) + '-' + QByteArray::number(i);
            // Each item is a true-or-false question whose answer t, True, is set to score 100.
            sections += "<item ident=\"q" + id +
                        "\"><itemmetadata><qtimetadata><qtimetadatafield><fieldlabel>"
                        "question_type</fieldlabel><fieldentry>true_false_question</fieldentry>"
                        "</qtimetadatafield></qtimetadata></itemmetadata><presentation><material>"
                        "<mattext>Question " +
                        id +
                        "?</mattext></material><response_lid ident=\"r\"><render_choice>"
                        "<response_label ident=\"t\"><material><mattext>True</mattext></material>"
                        "</response_label><response_label ident=\"f\"><material><mattext>False"
                        "</mattext></material></response_label></render_choice></response_lid>"
                        "</presentation><resprocessing><respcondition><conditionvar><varequal "
                        "respident=\"r\">t</varequal></conditionvar><setvar action=\"Set\">100"
                        "</setvar></respcondition></resprocessing></item>";
        }
        sections += "</section>";
    }
    // The groups sit in one assessment titled Bank.
    return "<?xml version=\"1.0\"?><questestinterop><assessment ident=\"a\" title=\"Bank\">"
           "<section ident=\"root_section\">" +
           sections + "</section></assessment></questestinterop>";
}

// The Per runs of a bank's groups go beside the exam as its blueprint, and
// the export writes them back; Per runs that break the blueprint's rules are
// left out, and the import says so.
TEST(TopicsImportExport, ABanksPerRunsGoBesideTheExamAndComeBackOut) {
    TempDir dir;
    const QString examPath = dir.Path(QStringLiteral("ham.dat"));
    // Worked: Physics draws 2 of its 3 questions and Chemistry 1 of its 1, so the blueprint stands
    // and the import says nothing of it.
    const QString source = dir.WriteBytes(
        QStringLiteral("bank.xml"), GroupedBank({{"Physics", "2", 3}, {"Chemistry", "1", 1}}));
    const Outcome imported = Quandrel({QStringLiteral("import"), source, examPath});
    ASSERT_EQ(imported.status, cli::kWritten) << imported.err.toStdString();
    EXPECT_FALSE(imported.err.contains(QStringLiteral("blueprint"))) << imported.err.toStdString();
    const QByteArray written = dir.ReadBytes(QStringLiteral("ham.topics"));
    // The topics file ends with the last question's topic, then one rule per group in group order.
    EXPECT_TRUE(written.endsWith(" Chemistry\nrule 2 - Physics\nrule 1 - Chemistry\n"))
        << written.toStdString();

    const QString target = dir.Path(QStringLiteral("out.zip"));
    // The canvas export is read back as QTI, which must give each group's draw again.
    const Outcome exported = Quandrel({QStringLiteral("export"), examPath, target,
                                       QStringLiteral("--format"), QStringLiteral("canvas")});
    ASSERT_EQ(exported.status, cli::kWritten) << exported.err.toStdString();
    const interchange::Parsed back =
        interchange::read(interchange::Format::Qti, dir.ReadBytes(QStringLiteral("out.zip")));
    const std::vector<interchange::GroupDraw> draws = {{exam::TopicPath({"Physics"}), 2},
                                                       {exam::TopicPath({"Chemistry"}), 1}};
    EXPECT_TRUE(back.draws == draws) << back.draws.size();

    // Physics now asks for 2 questions while holding 1, which the blueprint's rules refuse.
    const QString tooMany = dir.WriteBytes(
        QStringLiteral("many.xml"), GroupedBank({{"Physics", "2", 1}, {"Chemistry", "1", 1}}));
    const Outcome refused =
        Quandrel({QStringLiteral("import"), tooMany, examPath, QStringLiteral("--force")});
    // The import still succeeds; only the blueprint is dropped, with a warning.
    ASSERT_EQ(refused.status, cli::kWritten) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral(": The bank's Per runs break the blueprint's rules, so the exam has no "
                       "blueprint.\n")))
        << refused.err.toStdString();
    const QByteArray kept = dir.ReadBytes(QStringLiteral("ham.topics"));
    // The topics stay, without any rule lines.
    EXPECT_TRUE(kept.endsWith(" Chemistry\n")) << kept.toStdString();
    EXPECT_FALSE(kept.contains("rule")) << kept.toStdString();
}

}  // namespace
