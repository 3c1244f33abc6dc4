// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ChildWindows.h"
#include "Controls.h"
#include "EditorFixture.h"
#include "TopicPaths.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/TopicsWindow.h"

namespace {

using exam::TopicPath;
using Lines = QStringList;

const QString kAskStop = QStringLiteral(
    "Save your changes: Data has been changed, do you wish stop and edit or add this data?");

// A tree's lines, depth first, as "  name: questions" with two blanks a level.
QStringList TreeLines(const QTreeWidget* tree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        lines << QString(depth * 2, u' ') + (*it)->text(TopicsWindow::TopicColumn) +
                     QStringLiteral(": ") + (*it)->text(TopicsWindow::QuestionsColumn);
    }
    return lines;
}

// The tree's blueprint, depth first, as "  name: per run, at least".
QStringList BlueprintLines(const QTreeWidget* tree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        lines << QString(depth * 2, u' ') + (*it)->text(TopicsWindow::TopicColumn) +
                     QStringLiteral(": ") + (*it)->text(TopicsWindow::PerRunColumn) +
                     QStringLiteral(", ") + (*it)->text(TopicsWindow::AtLeastColumn);
    }
    return lines;
}

// Types `text` into a cell of the node at `path` as a user does: in the
// cell's own box, over what it held, and Enter.
void TypeInCell(TopicsWindow& window, const TopicPath& path, int column, const QString& text) {
    auto* tree = Control<QTreeWidget>(window, "topicTree");
    ASSERT_TRUE(window.chooseTopic(path));
    tree->editItem(tree->currentItem(), column);
    auto* box = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr) << "no box to type in";
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // Enter commits the cell by a queued call; the box closed is gone before
    // the next one opens.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr) << "the box is still open";
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Five questions, four of them with topics in a file of their own.
class TopicsWindowTest : public EditorTest {
  protected:
    void LoadTopics(const std::vector<TopicPath>& perQuestion) {
        std::vector<exam::ExamRecord> questions;
        std::vector<memory::Key> keys;
        for (std::size_t i = 0; i < perQuestion.size(); ++i) {
            Q q;
            q.text = QStringLiteral("Question %1").arg(i + 1);
            questions.push_back(q.Record());
            keys.push_back(memory::keyOf(questions.back()));
        }
        const QString exam = dir.WriteExam(QStringLiteral("exam.dat"), HeaderRecord(), questions);
        ASSERT_TRUE(
            topics::write(topics::topicsPathOf(exam), topics::format(keys, perQuestion, {})).ok());
        path = exam;
        ASSERT_TRUE(front->tryLoadExam(exam, QStringLiteral("exam.dat")));
    }

    // File > Topics... on the main window, and the window it opened.
    TopicsWindow* OpenTopics() {
        Action(*front, "topicsAction")->trigger();
        return ChildWindow<TopicsWindow>(*front);
    }

    // What a workspace of its own reads from the files now.
    std::vector<TopicPath> TopicsOnDisk() {
        workspace::ExamWorkspace other(dir.Path(QStringLiteral("other.sqlite")));
        EXPECT_TRUE(other.load(path).ok());
        return other.topics();
    }
    std::vector<topics::Rule> RulesOnDisk() {
        workspace::ExamWorkspace other(dir.Path(QStringLiteral("other.sqlite")));
        EXPECT_TRUE(other.load(path).ok());
        return other.topicRules();
    }

    const std::vector<TopicPath> five =
        Paths({"Nets/Routing", "Nets/Switching", "Security", "Nets/Routing", ""});
};

TEST_F(TopicsWindowTest, MenuItemIsShownWithAnExamAndOpensTheTree) {
    EXPECT_FALSE(Action(*front, "topicsAction")->isVisible());
    LoadTopics(five);
    EXPECT_TRUE(Action(*front, "topicsAction")->isVisible());
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isModal());
    const auto* tree = Control<QTreeWidget>(*window, "topicTree");
    EXPECT_EQ(tree->headerItem()->text(0), "Topic");
    EXPECT_EQ(tree->headerItem()->text(1), "Questions");
    EXPECT_EQ(tree->headerItem()->text(2), "Per run");
    EXPECT_EQ(tree->headerItem()->text(3), "At least");
    // The question without a topic is under none.
    EXPECT_EQ(TreeLines(tree), (Lines{"Nets: 3", "  Routing: 2", "  Switching: 1", "Security: 1"}));
    // The four columns fit beside the scroll bar.
    EXPECT_LE(tree->header()->length(), tree->viewport()->width());
    // Nothing is chosen yet: nothing to rename or merge, no level to draw from.
    EXPECT_FALSE(Button(*window, "renameButton")->isEnabled());
    EXPECT_FALSE(Button(*window, "mergeButton")->isEnabled());
    EXPECT_FALSE(Button(*window, "eachButton")->isEnabled());
    EXPECT_TRUE(platform.messages.empty());
    window->close();
}

// Choosing a node offers its name and every node it may go into: not itself
// and nothing under it.
TEST_F(TopicsWindowTest, ChoosingANodeOffersItsNameAndTheOtherNodes) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    const auto* nameBox = Control<QLineEdit>(*window, "nameBox");
    const auto* intoBox = Control<QComboBox>(*window, "intoBox");
    ASSERT_TRUE(window->chooseTopic(Path("Nets")));
    EXPECT_EQ(nameBox->text(), "Nets");
    EXPECT_EQ(Items(intoBox), Lines{"Security"});
    ASSERT_TRUE(window->chooseTopic(Path("Nets/Switching")));
    EXPECT_EQ(nameBox->text(), "Switching");
    EXPECT_EQ(Items(intoBox), (Lines{"Nets", "Nets › Routing", "Security"}));
    EXPECT_TRUE(Button(*window, "renameButton")->isEnabled());
    EXPECT_TRUE(Button(*window, "mergeButton")->isEnabled());
    EXPECT_FALSE(window->chooseTopic(Path("Nowhere")));
    window->close();
}

// Rename writes the topics file and shows the renamed node chosen; an empty
// name is refused.
TEST_F(TopicsWindowTest, RenameGoesThroughTheTopicsFile) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    auto* nameBox = Control<QLineEdit>(*window, "nameBox");
    ASSERT_TRUE(window->chooseTopic(Path("Nets/Routing")));

    nameBox->setText(QStringLiteral("  "));
    Button(*window, "renameButton")->click();
    EXPECT_EQ(platform.MessageLines(), Lines{"Rename Topic: Type the topic's new name."});
    EXPECT_EQ(TopicsOnDisk(), five);

    platform.Clear();
    nameBox->clear();
    QTest::keyClicks(nameBox, QStringLiteral("Paths"));
    Button(*window, "renameButton")->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    const std::vector<TopicPath> renamed =
        Paths({"Nets/Paths", "Nets/Switching", "Security", "Nets/Paths", ""});
    EXPECT_EQ(workspace.topics(), renamed);
    EXPECT_EQ(TopicsOnDisk(), renamed);
    const auto* tree = Control<QTreeWidget>(*window, "topicTree");
    EXPECT_EQ(TreeLines(tree), (Lines{"Nets: 3", "  Paths: 2", "  Switching: 1", "Security: 1"}));
    EXPECT_EQ(window->chosenTopic(), Path("Nets/Paths"));
    window->close();
}

// Merge asks first; Yes moves the node and all under it into the other one.
TEST_F(TopicsWindowTest, MergeAsksThenMovesTheNodeIntoTheOther) {
    LoadTopics(Paths({"Nets/Routing", "Nets/Switching", "Security", "Security/Keys", ""}));
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    auto* intoBox = Control<QComboBox>(*window, "intoBox");
    ASSERT_TRUE(window->chooseTopic(Path("Security")));
    intoBox->setCurrentIndex(intoBox->findText(QStringLiteral("Nets › Routing")));

    platform.QueueAnswer(Platform::Answer::No);
    Button(*window, "mergeButton")->click();
    const QString ask =
        QStringLiteral("Merge Topic: Put \"Security\" and all under it into \"Nets › Routing\"?");
    EXPECT_EQ(platform.MessageLines(), Lines{ask});
    EXPECT_EQ(workspace.topics()[2], Path("Security"));

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    Button(*window, "mergeButton")->click();
    EXPECT_EQ(platform.MessageLines(), Lines{ask});
    const std::vector<TopicPath> merged =
        Paths({"Nets/Routing", "Nets/Switching", "Nets/Routing", "Nets/Routing/Keys", ""});
    EXPECT_EQ(workspace.topics(), merged);
    EXPECT_EQ(TopicsOnDisk(), merged);
    EXPECT_EQ(TreeLines(Control<QTreeWidget>(*window, "topicTree")),
              (Lines{"Nets: 4", "  Routing: 3", "    Keys: 1", "  Switching: 1"}));
    EXPECT_EQ(window->chosenTopic(), Path("Nets/Routing"));
    window->close();
}

// Merging a topic with a rule says in the question what the other topic's
// rule then is: the two added, or the merged one's where it had none.
TEST_F(TopicsWindowTest, MergeOfATopicWithARuleSaysWhereItsRuleGoes) {
    LoadTopics(five);
    ASSERT_TRUE(
        workspace.setTopicRules({{1, 1, Path("Security")}, {1, std::nullopt, Path("Nets/Routing")}})
            .ok());
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    auto* intoBox = Control<QComboBox>(*window, "intoBox");
    const struct {
        const char* into;
        const char* said;
    } cases[] = {
        {"Nets › Switching",
         "Merge Topic: Put \"Security\" and all under it into \"Nets › Switching\"? Its Per run "
         "and At least are added to those of \"Nets › Switching\": Per run 1, At least 1."},
        {"Nets › Routing",
         "Merge Topic: Put \"Security\" and all under it into \"Nets › Routing\"? Its Per run "
         "and At least are added to those of \"Nets › Routing\": Per run 2, At least 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.into);
        platform.Clear();
        ASSERT_TRUE(window->chooseTopic(Path("Security")));
        intoBox->setCurrentIndex(intoBox->findText(QString::fromUtf8(c.into)));
        platform.QueueAnswer(Platform::Answer::No);
        Button(*window, "mergeButton")->click();
        EXPECT_EQ(platform.MessageLines(), Lines{QString::fromUtf8(c.said)});
    }
    platform.QueueAnswer(Platform::Answer::Yes);
    Button(*window, "mergeButton")->click();
    const std::vector<topics::Rule> merged = {{2, 1, Path("Nets/Routing")}};
    EXPECT_EQ(workspace.topicRules(), merged);
    EXPECT_EQ(RulesOnDisk(), merged);

    // A topic without a rule of its own is asked about as before.
    platform.Clear();
    ASSERT_TRUE(window->chooseTopic(Path("Nets/Switching")));
    intoBox->setCurrentIndex(intoBox->findText(QStringLiteral("Nets › Routing")));
    platform.QueueAnswer(Platform::Answer::No);
    Button(*window, "mergeButton")->click();
    EXPECT_EQ(platform.MessageLines(),
              Lines{QStringLiteral("Merge Topic: Put \"Nets › Switching\" and all under it into "
                                   "\"Nets › Routing\"?")});
    window->close();
}

// A Per run or At least typed in the tree is written at once when the
// blueprint stands; only digits are taken, and an emptied cell is none.
TEST_F(TopicsWindowTest, PerRunAndAtLeastAreEditedInTheTreeAndWritten) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    const auto* tree = Control<QTreeWidget>(*window, "topicTree");
    const auto* refusal = Control<QLabel>(*window, "refusalLabel");

    TypeInCell(*window, Path("Nets"), TopicsWindow::PerRunColumn, QStringLiteral("2x"));
    TypeInCell(*window, Path("Nets"), TopicsWindow::AtLeastColumn, QStringLiteral("1"));
    // F2 edits the chosen node's Per run, from whichever column.
    ASSERT_TRUE(window->chooseTopic(Path("Security")));
    QTest::keyClick(Control<QTreeWidget>(*window, "topicTree"), Qt::Key_F2);
    auto* box = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("01"));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    EXPECT_EQ(BlueprintLines(tree),
              (Lines{"Nets: 2, 1", "  Routing: , ", "  Switching: , ", "Security: 1, "}));
    const std::vector<topics::Rule> written = {{2, 1, Path("Nets")},
                                               {1, std::nullopt, Path("Security")}};
    EXPECT_EQ(workspace.topicRules(), written);
    EXPECT_EQ(RulesOnDisk(), written);
    EXPECT_TRUE(refusal->text().isEmpty());

    // The topic and questions columns are not edited.
    ASSERT_TRUE(window->chooseTopic(Path("Nets")));
    Control<QTreeWidget>(*window, "topicTree")
        ->editItem(tree->currentItem(), TopicsWindow::TopicColumn);
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr);

    // Emptied, a Per run of 0 and an At least are none; so is the blueprint.
    TypeInCell(*window, Path("Nets"), TopicsWindow::AtLeastColumn, QString());
    TypeInCell(*window, Path("Nets"), TopicsWindow::PerRunColumn, QStringLiteral("0"));
    TypeInCell(*window, Path("Security"), TopicsWindow::PerRunColumn, QString());
    EXPECT_EQ(BlueprintLines(tree),
              (Lines{"Nets: , ", "  Routing: , ", "  Switching: , ", "Security: , "}));
    EXPECT_TRUE(workspace.topicRules().empty());
    EXPECT_TRUE(RulesOnDisk().empty());

    // A rename carries the node's blueprint with it.
    TypeInCell(*window, Path("Nets/Routing"), TopicsWindow::PerRunColumn, QStringLiteral("2"));
    ASSERT_TRUE(window->chooseTopic(Path("Nets/Routing")));
    Control<QLineEdit>(*window, "nameBox")->setText(QStringLiteral("Paths"));
    Button(*window, "renameButton")->click();
    EXPECT_EQ(BlueprintLines(tree),
              (Lines{"Nets: , ", "  Paths: 2, ", "  Switching: , ", "Security: , "}));
    EXPECT_EQ(RulesOnDisk(), (std::vector<topics::Rule>{{2, std::nullopt, Path("Nets/Paths")}}));
    window->close();
}

// While the blueprint breaks a rule, the line under the tree says which and
// why, the nodes it names are marked, and nothing is written; once it stands
// again it is written and the line is empty.
TEST_F(TopicsWindowTest, ARefusalIsShownAtOnceAndNothingIsWritten) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    const auto* tree = Control<QTreeWidget>(*window, "topicTree");
    const auto* refusal = Control<QLabel>(*window, "refusalLabel");
    const auto cell = [&](const char* node) {
        EXPECT_TRUE(window->chooseTopic(Path(node)));
        return tree->currentItem();
    };
    TypeInCell(*window, Path("Nets"), TopicsWindow::PerRunColumn, QStringLiteral("2"));
    const std::vector<topics::Rule> written = {{2, std::nullopt, Path("Nets")}};
    ASSERT_EQ(RulesOnDisk(), written);

    const struct {
        const char* what;
        const char* node;
        int column;
        const char* typed;
        const char* told;
    } cases[] = {
        {"at least above per run", "Nets", TopicsWindow::AtLeastColumn, "3",
         "Nets: At least is above Per run."},
        {"at least without per run", "Nets/Switching", TopicsWindow::AtLeastColumn, "1",
         "Nets: At least is above Per run.\nNets \u203A Switching: At least needs a Per run."},
        {"nested", "Nets/Switching", TopicsWindow::PerRunColumn, "1",
         "Nets: At least is above Per run.\nNets and Nets \u203A Switching both have a Per run, "
         "but one is under the other."},
        {"more than the node holds", "Nets", TopicsWindow::AtLeastColumn, "",
         "Nets and Nets \u203A Switching both have a Per run, but one is under the other."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeInCell(*window, Path(c.node), c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(refusal->text().toStdString(), c.told);
        EXPECT_EQ(RulesOnDisk(), written);
        EXPECT_EQ(workspace.topicRules(), written);
        EXPECT_TRUE(platform.messages.empty());
    }
    // The nodes named are marked, and tell why on their cells; the others not.
    for (const char* node : {"Nets", "Nets/Switching"}) {
        const QTreeWidgetItem* item = cell(node);
        EXPECT_EQ(item->foreground(TopicsWindow::PerRunColumn).color(),
                  refusal->palette().color(QPalette::WindowText));
        EXPECT_EQ(item->toolTip(TopicsWindow::PerRunColumn), refusal->text());
    }
    EXPECT_TRUE(cell("Security")->toolTip(TopicsWindow::PerRunColumn).isEmpty());

    TypeInCell(*window, Path("Nets/Switching"), TopicsWindow::PerRunColumn, QStringLiteral("2"));
    EXPECT_TRUE(refusal->text().contains(u"Per run is above the 1 question under it."));
    TypeInCell(*window, Path("Nets"), TopicsWindow::PerRunColumn, QString());
    TypeInCell(*window, Path("Nets/Switching"), TopicsWindow::PerRunColumn, QStringLiteral("1"));
    EXPECT_TRUE(refusal->text().isEmpty()) << refusal->text().toStdString();
    EXPECT_TRUE(cell("Nets")->toolTip(TopicsWindow::PerRunColumn).isEmpty());
    const std::vector<topics::Rule> fixed = {{1, 1, Path("Nets/Switching")}};
    EXPECT_EQ(RulesOnDisk(), fixed);
    window->close();

    // A blueprint the file gives that cannot stand is said on opening.
    dir.WriteBytes(QStringLiteral("exam.topics"),
                   dir.ReadBytes(QStringLiteral("exam.topics")) + "rule 5 - Security\n");
    ASSERT_TRUE(front->tryLoadExam(path, QStringLiteral("exam.dat")));
    window = OpenTopics();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Control<QLabel>(*window, "refusalLabel")->text(),
              "Security: Per run is above the 1 question under it.");
    window->close();
}

// One from each gives every node of the chosen node's level a Per run of 1
// and every other node none, and writes it.
TEST_F(TopicsWindowTest, OneFromEachDrawsOneFromEveryNodeOfTheChosenLevel) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    const auto* tree = Control<QTreeWidget>(*window, "topicTree");
    TypeInCell(*window, Path("Security"), TopicsWindow::AtLeastColumn, QStringLiteral("1"));

    ASSERT_TRUE(window->chooseTopic(Path("Nets/Switching")));
    Button(*window, "eachButton")->click();
    EXPECT_EQ(BlueprintLines(tree),
              (Lines{"Nets: , ", "  Routing: 1, ", "  Switching: 1, ", "Security: , "}));
    EXPECT_EQ(RulesOnDisk(),
              (std::vector<topics::Rule>{{1, std::nullopt, Path("Nets/Routing")},
                                         {1, std::nullopt, Path("Nets/Switching")}}));

    ASSERT_TRUE(window->chooseTopic(Path("Security")));
    Button(*window, "eachButton")->click();
    EXPECT_EQ(BlueprintLines(tree),
              (Lines{"Nets: 1, ", "  Routing: , ", "  Switching: , ", "Security: 1, "}));
    EXPECT_EQ(workspace.topicRules(),
              (std::vector<topics::Rule>{{1, std::nullopt, Path("Nets")},
                                         {1, std::nullopt, Path("Security")}}));
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    window->close();
}

// A topics file that cannot be written is told, and the tree stays as it was.
TEST_F(TopicsWindowTest, AFailedWriteIsToldAndChangesNothing) {
    LoadTopics(five);
    TopicsWindow* window = OpenTopics();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->chooseTopic(Path("Security")));
    // The exam's folder is gone, so nothing can be written beside it.
    ASSERT_TRUE(QDir(dir.Folder()).removeRecursively());
    Control<QLineEdit>(*window, "nameBox")->setText(QStringLiteral("Safety"));
    Button(*window, "renameButton")->click();
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(
        platform.messages[0].text.contains(QDir::toNativeSeparators(topics::topicsPathOf(path))))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(workspace.topics(), five);
    EXPECT_EQ(TreeLines(Control<QTreeWidget>(*window, "topicTree")),
              (Lines{"Nets: 3", "  Routing: 2", "  Switching: 1", "Security: 1"}));

    // So is a Per run typed: the cell shows the blueprint in force again.
    platform.Clear();
    TypeInCell(*window, Path("Security"), TopicsWindow::PerRunColumn, QStringLiteral("1"));
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(workspace.topicRules().empty());
    EXPECT_EQ(BlueprintLines(Control<QTreeWidget>(*window, "topicTree")),
              (Lines{"Nets: , ", "  Routing: , ", "  Switching: , ", "Security: , "}));
    window->close();
}

// What the topics file has to tell about a load is told once, over the main
// window.
TEST_F(TopicsWindowTest, LoadTellsTheTopicsFilesProblemOnce) {
    Load({Q().Record()});
    dir.WriteBytes(QStringLiteral("exam.topics"), "quandrel-topics 1\n\nnonsense\n");
    ASSERT_TRUE(front->tryLoadExam(path, QStringLiteral("exam.dat")));
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].title, "Topics");
    EXPECT_TRUE(platform.messages[0].text.contains(u"damaged at line 3"))
        << platform.messages[0].text.toStdString();
    front->showLoadedExam();
    EXPECT_EQ(platform.messages.size(), 1U);
}

// The editor's Topic field: typed in file form, stored with Edit or Add like
// the other fields, written by Save, and shown for each question.
TEST_F(TopicsWindowTest, EditorTopicFieldIsStoredSavedAndShown) {
    LoadTopics(Paths({"Nets/Routing", "", ""}));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    auto* topicBox = Control<QComboBox>(e, "topicBox");
    EXPECT_EQ(Control<QLabel>(e, "topicLabel")->buddy(), topicBox);
    EXPECT_EQ(topicBox->currentText(), "Nets/Routing");
    EXPECT_EQ(Items(topicBox), Lines{"Nets/Routing"});

    // A typed topic is a change like any other: leaving without Edit asks.
    ui.forwardButton->click();
    topicBox->lineEdit()->selectAll();
    QTest::keyClicks(topicBox->lineEdit(), QStringLiteral("Security/Keys"));
    EXPECT_TRUE(Session().isQuestionDirty());
    platform.QueueAnswer(Platform::Answer::No);
    ui.forwardButton->click();
    EXPECT_EQ(platform.MessageLines(), Lines{kAskStop});
    EXPECT_EQ(Session().topics()[1], TopicPath());
    EXPECT_EQ(topicBox->currentText(), "");

    platform.Clear();
    QTest::keyClicks(topicBox->lineEdit(), QStringLiteral("Security / Keys"));
    ui.storeButton->click();
    ui.clearButton->click();  // New keeps the topic for the next question
    ui.questionBox->setText(QStringLiteral("Fourth"));
    ui.explanationBox->setText(QStringLiteral("Why"));
    ui.choiceBoxes[0]->setText(QStringLiteral("one"));
    ui.choiceBoxes[1]->setText(QStringLiteral("two"));
    ui.answerOptions[1]->click();
    topicBox->setEditText(QStringLiteral("Nets/Switching"));
    ui.addButton->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    EXPECT_EQ(Items(topicBox), (Lines{"Nets/Routing", "Nets/Switching", "Security/Keys"}));

    platform.QueueAnswer(Platform::Answer::Yes);
    e.saveExam();
    const std::vector<TopicPath> saved =
        Paths({"Nets/Routing", "", "Security/Keys", "Nets/Switching"});
    EXPECT_EQ(workspace.topics(), saved);
    EXPECT_EQ(TopicsOnDisk(), saved);

    // Moving shows each question's own topic.
    ui.goBox->setText(QStringLiteral("1"));
    ui.goButton->click();
    EXPECT_EQ(topicBox->currentText(), "Nets/Routing");
    ui.forwardButton->click();
    EXPECT_EQ(topicBox->currentText(), "");
    ui.forwardButton->click();
    EXPECT_EQ(topicBox->currentText(), "Security/Keys");
    EXPECT_FALSE(Session().isQuestionDirty());
}

}  // namespace
