// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "ChildProgram.h"
#include "Records.h"
#include "TempDir.h"
#include "TopicPaths.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

using exam::TopicPath;

exam::ExamRecord Question(const char* text) {
    return KeyedQuestion(QStringLiteral("TF"), QStringLiteral("T"), QStringLiteral("T"),
                         QString::fromUtf8(text));
}

// An exam's topics file as the program writes it.
QByteArray TopicsText(const std::vector<exam::ExamRecord>& questions,
                      const std::vector<TopicPath>& perQuestion,
                      const std::vector<topics::Rule>& rules = {}) {
    std::vector<memory::Key> keys;
    for (const exam::ExamRecord& q : questions) keys.push_back(memory::keyOf(q));
    return topics::format(keys, perQuestion, rules);
}

class WorkspaceTopics : public ::testing::Test {
  protected:
    QString WriteExam(const std::vector<exam::ExamRecord>& questions,
                      const QString& name = QStringLiteral("ham.dat")) {
        return dir.WriteExam(name, MakeHeader({.name = QStringLiteral("Ham")}), questions);
    }
    // What a workspace of its own reads from the files now.
    std::vector<TopicPath> TopicsOnDisk(const QString& exam) {
        workspace::ExamWorkspace other(dir.Path(QStringLiteral("other.sqlite")));
        EXPECT_TRUE(other.load(exam).ok());
        return other.topics();
    }

    TempDir dir;
    workspace::ExamWorkspace workspace{dir.Path(QStringLiteral("memory.sqlite"))};
    const std::vector<exam::ExamRecord> four = {Question("One"), Question("Two"), Question("Three"),
                                                Question("Four")};
};

// Another program reorders the questions and changes one: every topic goes
// with its question, the changed one alone loses its own, and the load says
// so once. Loading never rewrites the file.
TEST_F(WorkspaceTopics, TopicsFollowTheirQuestionsByContent) {
    const QByteArray text = TopicsText(four, Paths({"A", "B", "", "C/c"}));
    dir.WriteBytes(QStringLiteral("ham.topics"), text);
    const QString exam = WriteExam({four[3], four[0], Question("Two, changed"), four[2]});

    const workspace::LoadResult loaded = workspace.load(exam);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(workspace.topics(), Paths({"C/c", "A", "", ""}));
    EXPECT_EQ(loaded.topicsMessage,
              QStringLiteral("1 question of this exam lost its topic: it was changed or removed "
                             "by another program."));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), text);
    EXPECT_FALSE(workspace.takeTopicsMessage()) << "told twice";

    const std::vector<topics::TopicNode> tree = {{Path("A"), 1}, {Path("C"), 1}, {Path("C/c"), 1}};
    EXPECT_EQ(workspace.topicTree(), tree);
}

// A topics file that cannot be used leaves the exam loaded without topics and
// the file as it was. Saving the questions never replaces a newer program's
// file or one that could not be read: the user is told why.
TEST_F(WorkspaceTopics, AnUnusableTopicsFileIsToldAndKeptAsItWas) {
    const struct {
        const char* what;
        QByteArray text;  // none: a folder stands in the file's place
        const char* told;
    } cases[] = {
        {"newer", "quandrel-topics 2\nwhatever it holds\n", "newer version"},
        {"unreadable", {}, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString exam = WriteExam(four);
        const QString topicsFile = dir.Path(QStringLiteral("ham.topics"));
        QDir(dir.Folder()).rmdir(QStringLiteral("ham.topics"));
        if (c.text.isNull()) {
            QFile::remove(topicsFile);
            ASSERT_TRUE(QDir(dir.Folder()).mkdir(QStringLiteral("ham.topics")));
        } else {
            dir.WriteBytes(QStringLiteral("ham.topics"), c.text);
        }

        const workspace::LoadResult loaded = workspace.load(exam);
        ASSERT_TRUE(loaded.ok());
        EXPECT_TRUE(loaded.topicsMessage.contains(QString::fromUtf8(c.told)))
            << loaded.topicsMessage.toStdString();
        EXPECT_TRUE(loaded.topicsMessage.contains(QDir::toNativeSeparators(topicsFile)));
        EXPECT_EQ(workspace.topics(), Paths({"", "", "", ""}));
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), c.text);
        // A rename finds nothing to rename, and writes nothing either.
        EXPECT_TRUE(workspace.renameTopic(Path("A"), QStringLiteral("Z")).ok());
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), c.text);

        edit::EditSession session = workspace.editQuestions();
        session.setTopic(Path("New"));
        ASSERT_TRUE(workspace.saveQuestions(session).ok());
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), c.text);
        const std::optional<QString> told = workspace.takeTopicsMessage();
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->startsWith(u"The questions were saved, but not their topics"));
    }
}

// A damaged topics file gives the exam every topic and rule its other lines
// hold. The first write of the topics after it keeps the damaged file beside
// them, never over a copy kept before, and says what is not in the new file.
TEST_F(WorkspaceTopics, ADamagedTopicsFileLosesOnlyItsDamagedLineAndIsKeptOnReplacing) {
    const QByteArray good = TopicsText(four, Paths({"A", "B", "C", "D"}),
                                       {{1, std::nullopt, Path("A")}, {2, 1, Path("D")}});
    // The third question's line cut short.
    const qsizetype third = good.indexOf("\nq 3 ") + 1;
    const QByteArray damaged = good.left(third + 20) + good.mid(good.indexOf('\n', third));
    const QString exam = dir.Path(QStringLiteral("ham.dat"));
    const std::vector<topics::Rule> rules = {{1, std::nullopt, Path("A")}, {2, 1, Path("D")}};

    // Saving the questions, then a rename: each replaces the file damaged again.
    const struct {
        const char* what;
        std::function<exam::Status()> write;
        const char* keptAs;
        std::vector<TopicPath> after;
    } cases[] = {
        {"save",
         [this] {
             edit::EditSession session = workspace.editQuestions();
             edit::QuestionFields fields = session.shownFields();
             fields.explanation = QStringLiteral("Edited");
             session.store(fields);
             return workspace.saveQuestions(session);
         },
         "ham.topics.damaged", Paths({"A", "B", "", "D"})},
        {"rename", [this] { return workspace.renameTopic(Path("B"), QStringLiteral("Z")); },
         "ham.topics.damaged-2", Paths({"A", "Z", "", "D"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteExam(four);
        dir.WriteBytes(QStringLiteral("ham.topics"), damaged);
        const workspace::LoadResult loaded = workspace.load(exam);
        ASSERT_TRUE(loaded.ok());
        EXPECT_TRUE(loaded.topicsMessage.contains(u"is damaged at line 4"))
            << loaded.topicsMessage.toStdString();
        EXPECT_TRUE(loaded.topicsMessage.contains(QString::fromUtf8(c.keptAs)));
        EXPECT_EQ(workspace.topics(), Paths({"A", "B", "", "D"}));
        EXPECT_EQ(workspace.topicRules(), rules);
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), damaged) << "loading writes nothing";

        ASSERT_TRUE(c.write().ok());
        const std::optional<QString> told = workspace.takeTopicsMessage();
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, QStringLiteral("The damaged topics file was replaced without what could "
                                        "not be read of it (line 4). The damaged file is kept as "
                                        "%1.")
                             .arg(QDir::toNativeSeparators(dir.Path(QString::fromUtf8(c.keptAs)))))
            << told->toStdString();
        EXPECT_EQ(dir.ReadBytes(QString::fromUtf8(c.keptAs)), damaged);
        EXPECT_EQ(TopicsOnDisk(exam), c.after);
        workspace::ExamWorkspace other(dir.Path(QStringLiteral("other.sqlite")));
        ASSERT_TRUE(other.load(exam).ok());
        EXPECT_EQ(other.topicRules(), rules);
    }
    // The first copy is still as it was kept.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics.damaged")), damaged);
}

// The editing session carries the topics: set on a question, kept through
// Add, and written by Save. An exam that never had a topic gets no file.
TEST_F(WorkspaceTopics, SaveWritesTheSessionsTopicsAndNoFileWithoutAny) {
    const QString exam = WriteExam(four);
    const QString topicsFile = dir.Path(QStringLiteral("ham.topics"));
    ASSERT_TRUE(workspace.load(exam).ok());
    {
        edit::EditSession session = workspace.editQuestions();
        session.store(session.shownFields());
        ASSERT_TRUE(workspace.saveQuestions(session).ok());
        EXPECT_FALSE(QFileInfo::exists(topicsFile));
    }

    edit::EditSession session = workspace.editQuestions();
    session.forward();
    session.setTopic(Path("Rules/Bands"));
    EXPECT_TRUE(session.mustSaveBeforeExit());
    session.go(QStringLiteral("4"));
    session.setTopic(Path("Math"));
    ASSERT_EQ(session.add(session.shownFields()), edit::EditSession::AddResult::Added);
    EXPECT_EQ(session.topic(), TopicPath());
    session.setTopic(Path("Rules"));
    EXPECT_EQ(session.topicList(), Paths({"Math", "Rules", "Rules/Bands"}));
    EXPECT_EQ(workspace.topics(), Paths({"", "Rules/Bands", "", "Math", "Rules"}));

    ASSERT_TRUE(workspace.saveQuestions(session).ok());
    EXPECT_FALSE(session.mustSaveBeforeExit());
    EXPECT_EQ(TopicsOnDisk(exam), Paths({"", "Rules/Bands", "", "Math", "Rules"}));

    // Taking every topic away again empties the file rather than leaving old ones.
    for (const char* n : {"2", "4", "5"}) {
        session.go(QString::fromUtf8(n));
        session.setTopic(TopicPath());
    }
    ASSERT_TRUE(workspace.saveQuestions(session).ok());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), "quandrel-topics 1\n");
}

// Import writes the imported topics beside the new exam; New leaves an old
// exam's topics file there with none of its topics.
TEST_F(WorkspaceTopics, ImportWritesTheImportedTopicsAndNewEmptiesAnOldFile) {
    const QString bank = dir.WriteBytes(QStringLiteral("routing.gift"),
                                        "::One:: Two and two? {=four ~five}\n\n"
                                        "::Two:: The sky is blue. {T}\n\n"
                                        "::Three:: Name a router protocol. {=OSPF}\n");
    const QString target = dir.Path(QStringLiteral("routing.dat"));
    interchange::BankImport read = workspace::ExamWorkspace::readBank(bank, std::nullopt);
    ASSERT_EQ(read.imported.records.size(), 3U);
    read.imported.topics = Paths({"Math", "", "Networks/Routing"});
    // The bank's Per runs become the blueprint.
    read.imported.draws = {{Path("Networks"), 1}};
    ASSERT_TRUE(workspace.stageImport(bank, target, std::move(read.imported)).ok());
    const workspace::ImportCommit commit = workspace.finishImport(true);
    ASSERT_TRUE(commit.written.ok());
    ASSERT_TRUE(commit.loaded.ok());
    EXPECT_TRUE(commit.loaded.topicsMessage.isEmpty()) << commit.loaded.topicsMessage.toStdString();
    EXPECT_EQ(workspace.topics(), Paths({"Math", "", "Networks/Routing"}));
    EXPECT_EQ(TopicsOnDisk(target), Paths({"Math", "", "Networks/Routing"}));
    const std::vector<topics::Rule> rules = {{1, std::nullopt, Path("Networks")}};
    EXPECT_EQ(workspace.topicRules(), rules);

    workspace.beginNew(target);
    ASSERT_TRUE(workspace.finishNew(true).ok());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("routing.topics")), "quandrel-topics 1\n");
    EXPECT_EQ(workspace.topics(), Paths({""}));
}

// An export carries the blueprint's Per runs, and their At least, where the
// format holds them.
TEST_F(WorkspaceTopics, ExportWritesThePerRunsOfTheBlueprint) {
    dir.WriteBytes(QStringLiteral("ham.topics"),
                   TopicsText(four, Paths({"A", "A", "B", ""}),
                              {{2, 1, Path("A")}, {0, std::nullopt, Path("B")}}));
    ASSERT_TRUE(workspace.load(WriteExam(four)).ok());
    const QString target = dir.Path(QStringLiteral("ham.zip"));
    const interchange::BankExport out = workspace.exportBank(interchange::Format::Qti, target);
    ASSERT_TRUE(out.written) << out.status.message().toStdString();
    EXPECT_TRUE(out.exported.notes.empty());
    const interchange::BankImport back = workspace::ExamWorkspace::readBank(target, std::nullopt);
    const std::vector<interchange::GroupDraw> draws = {{Path("A"), 2, 1}};
    EXPECT_TRUE(back.imported.draws == draws) << back.imported.draws.size();
}

// Renaming and merging a node are saved at once, blueprint lines included.
TEST_F(WorkspaceTopics, RenameAndMergeAreSavedThroughTheTopicsFile) {
    dir.WriteBytes(QStringLiteral("ham.topics"),
                   TopicsText(four, Paths({"A/x", "A/y", "B", ""}),
                              {{1, std::nullopt, Path("A/x")}, {3, 2, Path("B")}}));
    const QString exam = WriteExam(four);
    ASSERT_TRUE(workspace.load(exam).ok());
    ASSERT_EQ(workspace.topicRules().size(), 2U);

    ASSERT_TRUE(workspace.renameTopic(Path("A"), QStringLiteral("Z")).ok());
    EXPECT_EQ(workspace.topics(), Paths({"Z/x", "Z/y", "B", ""}));
    EXPECT_EQ(TopicsOnDisk(exam), Paths({"Z/x", "Z/y", "B", ""}));

    ASSERT_TRUE(workspace.mergeTopic(Path("Z"), Path("B")).ok());
    EXPECT_EQ(TopicsOnDisk(exam), Paths({"B/x", "B/y", "B", ""}));
    const std::vector<topics::TopicNode> tree = {
        {Path("B"), 3}, {Path("B/x"), 1}, {Path("B/y"), 1}};
    EXPECT_EQ(workspace.topicTree(), tree);
    const std::vector<topics::Rule> rules = {{1, std::nullopt, Path("B/x")}, {3, 2, Path("B")}};
    EXPECT_EQ(workspace.topicRules(), rules);
    EXPECT_TRUE(dir.ReadBytes(QStringLiteral("ham.topics")).endsWith("rule 1 - B/x\nrule 3 2 B\n"));
}

// A blueprint that stands is written to the topics file and kept, without
// the rules that say nothing; one that breaks its rules is refused, each
// refusal told, and nothing is written.
TEST_F(WorkspaceTopics, SetTopicRulesWritesABlueprintThatStandsAndRefusesOneThatDoesNot) {
    dir.WriteBytes(QStringLiteral("ham.topics"), TopicsText(four, Paths({"A/x", "A/y", "B", ""}),
                                                            {{1, std::nullopt, Path("B")}}));
    const QString exam = WriteExam(four);
    ASSERT_TRUE(workspace.load(exam).ok());
    const QByteArray before = dir.ReadBytes(QStringLiteral("ham.topics"));
    const std::vector<topics::Rule> was = workspace.topicRules();

    const exam::Status refused =
        workspace.setTopicRules({{1, 2, Path("A")}, {1, std::nullopt, Path("A/x")}});
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().endsWith(
        QStringLiteral("A: At least is above Per run.\nA and A \u203A x both have a Per run, but "
                       "one is under the other.")))
        << refused.message().toStdString();
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), before);
    EXPECT_EQ(workspace.topicRules(), was);

    ASSERT_TRUE(workspace.setTopicRules({{0, std::nullopt, Path("B")}, {2, 1, Path("A")}}).ok());
    const std::vector<topics::Rule> set = {{2, 1, Path("A")}};
    EXPECT_EQ(workspace.topicRules(), set);
    EXPECT_EQ(workspace.topics(), Paths({"A/x", "A/y", "B", ""}));
    EXPECT_TRUE(dir.ReadBytes(QStringLiteral("ham.topics")).endsWith(" B\nrule 2 1 A\n"));
    workspace::ExamWorkspace other(dir.Path(QStringLiteral("other.sqlite")));
    ASSERT_TRUE(other.load(exam).ok());
    EXPECT_EQ(other.topicRules(), set);
    EXPECT_EQ(other.topics(), workspace.topics());

    // The blueprint in force again writes nothing.
    ASSERT_TRUE(QFile::remove(dir.Path(QStringLiteral("ham.topics"))));
    EXPECT_TRUE(workspace.setTopicRules(set).ok());
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("ham.topics"))));
}

// A newer program's topics file, put there after the load, is never written
// over: the rename is refused with the reason, and nothing changes.
TEST_F(WorkspaceTopics, ARenameOverANewerFileChangesNothing) {
    dir.WriteBytes(QStringLiteral("ham.topics"), TopicsText(four, Paths({"A/x", "A/y", "B", ""})));
    const QString exam = WriteExam(four);
    ASSERT_TRUE(workspace.load(exam).ok());
    const QByteArray newer = "quandrel-topics 2\nsomething new\n";
    dir.WriteBytes(QStringLiteral("ham.topics"), newer);

    const exam::Status s = workspace.renameTopic(Path("A"), QStringLiteral("Z"));
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("newer version"))) << s.message().toStdString();
    EXPECT_EQ(workspace.topics(), Paths({"A/x", "A/y", "B", ""}));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), newer);

    // Nor is a blueprint written over it.
    const exam::Status blueprint = workspace.setTopicRules({{1, std::nullopt, Path("B")}});
    EXPECT_FALSE(blueprint.ok());
    EXPECT_TRUE(blueprint.message().contains(QStringLiteral("newer version")));
    EXPECT_TRUE(workspace.topicRules().empty());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), newer);
}

// Save writes the exam, then its topics file. A save killed between the two
// leaves the new exam beside the old topics file, and the pair still loads:
// every question whose content is unchanged keeps its topic.
TEST_F(WorkspaceTopics, KilledBetweenTheTwoWritesLeavesAPairThatLoads) {
    const QString child = QStringLiteral(QUANDREL_BINARY_DIR "/tests/topics_child");
    const QByteArray oldTopics = TopicsText(four, Paths({"A", "B", "C", "D"}));
    for (const int cut : {1, 0}) {
        SCOPED_TRACE(cut == 1 ? "killed after the exam was written" : "not killed");
        dir.WriteBytes(QStringLiteral("ham.topics"), oldTopics);
        const QString exam = WriteExam(four);
        // The child changes the second question's text and the first one's
        // topic, and saves.
        const ChildResult r = RunChild(child, {exam, QString::number(cut)});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.killed, cut == 1);
        workspace::ExamWorkspace after(dir.Path(QStringLiteral("after.sqlite")));
        const workspace::LoadResult loaded = after.load(exam);
        ASSERT_TRUE(loaded.ok());
        ASSERT_EQ(after.exam()->size(), 4);
        EXPECT_EQ(after.exam()->questions[1].trimmed(exam::ExamField::QText),
                  QStringLiteral("changed"));
        if (cut == 1) {
            EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), oldTopics);
            EXPECT_EQ(after.topics(), Paths({"A", "", "C", "D"}));
            EXPECT_TRUE(loaded.topicsMessage.startsWith(u"1 question of this exam lost its topic"));
        } else {
            EXPECT_EQ(after.topics(), Paths({"Moved", "B", "C", "D"}));
            EXPECT_TRUE(loaded.topicsMessage.isEmpty());
        }
    }
}

// A save by another process over a damaged topics file. Killed before the
// topics are written, the damaged file is there as it was; killed as soon as
// the new one is in place, the damaged one is kept beside it already; only
// the damaged line's topic is gone.
TEST_F(WorkspaceTopics, KilledWhileReplacingADamagedFileLosesNothing) {
    const QString child = QStringLiteral(QUANDREL_BINARY_DIR "/tests/topics_child");
    QByteArray damaged = TopicsText(four, Paths({"A", "B", "C", "D"}));
    damaged.replace(damaged.indexOf("\nq 3 ") + 1, 4, "q 3x");
    // Renames: the exam's, then the topics file's; the copy is made new, in
    // place at once.
    for (const int cut : {1, 2, 0}) {
        SCOPED_TRACE(cut);
        for (const QString& name : QDir(dir.Folder()).entryList({QStringLiteral("ham.topics*")})) {
            ASSERT_TRUE(QFile::remove(dir.Path(name)));
        }
        dir.WriteBytes(QStringLiteral("ham.topics"), damaged);
        const QString exam = WriteExam(four);
        // The child changes the second question's text and the first one's
        // topic, and saves.
        const ChildResult r = RunChild(child, {exam, QString::number(cut)});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.killed, cut != 0);
        workspace::ExamWorkspace after(dir.Path(QStringLiteral("after.sqlite")));
        const workspace::LoadResult loaded = after.load(exam);
        ASSERT_TRUE(loaded.ok());
        if (cut == 1) {
            EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics")), damaged);
            EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("ham.topics.damaged"))));
            // The second question changed since the file was written.
            EXPECT_EQ(after.topics(), Paths({"A", "", "", "D"}));
            EXPECT_TRUE(loaded.topicsMessage.contains(u"damaged at line 4"));
        } else {
            EXPECT_EQ(dir.ReadBytes(QStringLiteral("ham.topics.damaged")), damaged);
            EXPECT_EQ(after.topics(), Paths({"Moved", "B", "", "D"}));
            EXPECT_TRUE(loaded.topicsMessage.isEmpty()) << loaded.topicsMessage.toStdString();
        }
    }
}

// Practice by topic draws only under the chosen nodes, never more questions
// than they hold; the results carry each position's topic in run order.
TEST_F(WorkspaceTopics, PracticeDrawsUnderTheChosenNodesAndResultsCarryTopics) {
    dir.WriteBytes(QStringLiteral("ham.topics"),
                   TopicsText(four, Paths({"Rules/Bands", "Math", "Rules", ""})));
    ASSERT_TRUE(workspace.load(WriteExam(four)).ok());
    const auto practice = [this](std::optional<std::vector<TopicPath>> nodes) {
        return workspace.startRun({.kind = run::RunKind::Practice,
                                   .questionsText = QStringLiteral("4"),
                                   .minutesText = QStringLiteral("10"),
                                   .nowMs = 1'000'000,
                                   .topics = std::move(nodes)});
    };
    for (int i = 0; i < 5; ++i) {
        run::ExamRun rules = practice(Paths({"Rules"}));
        ASSERT_EQ(rules.count(), 2);
        std::vector<qint32> asked = rules.drawOrder();
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, (std::vector<qint32>{0, 2}));
        rules.finish();
        const workspace::RunResults results = workspace.endRun(rules, 1'000'000);
        ASSERT_EQ(results.topics.size(), 2u);
        for (qint32 p = 0; p < 2; ++p) {
            EXPECT_EQ(results.topics[static_cast<std::size_t>(p)],
                      workspace.topics()[static_cast<std::size_t>(rules.questionIndex(p))]);
        }
    }
    run::ExamRun two = practice(Paths({"Math", "Rules/Bands"}));
    std::vector<qint32> asked = two.drawOrder();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<qint32>{0, 1}));
    workspace.abandonRun();
    EXPECT_EQ(practice(std::nullopt).count(), 4) << "no choice: every question";
    workspace.abandonRun();
    EXPECT_EQ(practice(Paths({"Gone"})).count(), 0);
    EXPECT_EQ(practice(std::vector<TopicPath>{}).count(), 0);
}

// Six questions: Rules 0, 2 and 4, Math 1 and 3, and 5 without a topic; a
// Run of the blueprint asks two under Rules, at least two of them right, and
// one under Math.
class WorkspaceBlueprint : public WorkspaceTopics {
  protected:
    void SetUp() override {
        for (const char* text : {"R0", "M1", "R2", "M3", "R4", "None5"}) {
            six.push_back(Question(text));
        }
        examPath = WriteExam(six);
        WriteTopics(kRules);
        ASSERT_TRUE(workspace.load(examPath).ok());
        ASSERT_EQ(workspace.blueprint().size(), 2U);
    }
    void WriteTopics(const std::vector<topics::Rule>& rules) {
        dir.WriteBytes(
            QStringLiteral("ham.topics"),
            TopicsText(six, Paths({"Rules", "Math", "Rules", "Math", "Rules", ""}), rules));
    }
    run::ExamRun Start(run::RunKind kind) {
        return workspace.startRun({.kind = kind,
                                   .questionsText = QStringLiteral("6"),
                                   .minutesText = QStringLiteral("10"),
                                   .nowMs = 1'000'000});
    }
    // Answers True (right) at every position but the first under Rules.
    static void AllButOneRulesRight(run::ExamRun& r) {
        exam::answer::Screen isTrue;
        isTrue.tfTrue = true;
        bool missed = false;
        for (qint32 p = 0; p < r.count(); ++p) {
            r.jump(p);
            const bool isRules = r.questionIndex(p) % 2 == 0;
            if (isRules && !missed) {
                missed = true;
                continue;
            }
            r.answer(isTrue);
        }
    }

    const std::vector<topics::Rule> kRules = {{2, 2, Path("Rules")},
                                              {1, std::nullopt, Path("Math")}};
    std::vector<exam::ExamRecord> six;
    QString examPath;
};

// A Run draws each node's count whatever the box asks, and fails on a missed
// At least though its score passes the mark; Practice and Retake Wrong draw
// as they always have and are judged by the mark alone.
TEST_F(WorkspaceBlueprint, RunDrawsByTheBlueprintAndFailsOnAMissedAtLeast) {
    run::ExamRun r = Start(run::RunKind::Run);
    ASSERT_EQ(r.count(), 3);
    qint32 underRules = 0;
    for (const qint32 q : r.drawOrder()) {
        EXPECT_NE(q, 5) << "a question under no node";
        if (q % 2 == 0) ++underRules;
    }
    EXPECT_EQ(underRules, 2);
    AllButOneRulesRight(r);
    r.finish();
    const workspace::RunResults results = workspace.endRun(r, 1'000'000);
    EXPECT_EQ(results.score.rightCount, 2);
    EXPECT_FALSE(results.score.passed) << "2 of 3 passes the mark of 0, not Rules's At least";
    EXPECT_EQ(results.score.atLeast,
              (std::vector<run::scoring::AtLeastScore>{{Path("Rules"), 2, 1, 2}}));

    run::ExamRun retake = workspace.startRun(
        {.kind = run::RunKind::RetakeWrong, .retake = results.score.retake, .nowMs = 1'000'000});
    EXPECT_EQ(retake.count(), 1);
    EXPECT_TRUE(retake.atLeast().empty());
    workspace.abandonRun();

    run::ExamRun practice = Start(run::RunKind::Practice);
    EXPECT_EQ(practice.count(), 6);
    EXPECT_TRUE(practice.atLeast().empty());
    AllButOneRulesRight(practice);
    practice.finish();
    EXPECT_TRUE(workspace.endRun(practice, 1'000'000).score.passed);
}

// A kept Run resumed is judged by the blueprint in force only when its
// questions are a draw of it: one kept before the blueprint came stays a
// plain run.
TEST_F(WorkspaceBlueprint, ResumedRunKeepsWhatItWasDrawnBy) {
    const auto resume = [this] {
        workspace.flushKeptRuns();
        const workspace::KeptRunFound found = workspace.keptRun();
        EXPECT_EQ(found.step, workspace::KeptRunFound::Step::Resumable);
        return workspace.resumeRun(found.run);
    };
    run::ExamRun drawn = Start(run::RunKind::Run);
    workspace.keepRun(drawn);
    run::ExamRun resumed = resume();
    EXPECT_EQ(resumed.drawOrder(), drawn.drawOrder());
    EXPECT_EQ(resumed.atLeast(), drawn.atLeast());
    ASSERT_EQ(resumed.atLeast().size(), 1U);
    workspace.abandonRun();

    WriteTopics({});
    ASSERT_TRUE(workspace.load(examPath).ok());
    run::ExamRun plain = Start(run::RunKind::Run);
    ASSERT_EQ(plain.count(), 6);
    workspace.keepRun(plain);
    WriteTopics(kRules);
    ASSERT_TRUE(workspace.load(examPath).ok());
    resumed = resume();
    EXPECT_EQ(resumed.count(), 6);
    EXPECT_TRUE(resumed.atLeast().empty());
    workspace.abandonRun();
}

// An exam without topics gives its results none.
TEST_F(WorkspaceTopics, ResultsOfAnExamWithoutTopicsCarryNone) {
    ASSERT_TRUE(workspace.load(WriteExam(four)).ok());
    run::ExamRun run = workspace.startRun(
        {.questionsText = QStringLiteral("4"), .minutesText = QStringLiteral("10")});
    run.finish();
    EXPECT_TRUE(workspace.endRun(run, 0).topics.empty());
}

}  // namespace
