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
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/TopicsWindow.h"

namespace {

using exam::TopicPath;
using Lines = QStringList;

const QString kAskStop = QStringLiteral(
    "Save your changes: Data has been changed, do you wish stop and edit or add this data?");

TopicPath Path(const char* fileForm) {
    return TopicPath::fromFileForm(QString::fromUtf8(fileForm));
}

std::vector<TopicPath> Paths(std::initializer_list<const char*> fileForms) {
    std::vector<TopicPath> paths;
    for (const char* f : fileForms) paths.push_back(Path(f));
    return paths;
}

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
    // The question without a topic is under none.
    EXPECT_EQ(TreeLines(tree), (Lines{"Nets: 3", "  Routing: 2", "  Switching: 1", "Security: 1"}));
    // Two more columns fit beside the two there.
    EXPECT_GE(tree->viewport()->width() - tree->header()->length(),
              2 * tree->columnWidth(TopicsWindow::QuestionsColumn));
    // Nothing is chosen yet: nothing to rename or merge.
    EXPECT_FALSE(Button(*window, "renameButton")->isEnabled());
    EXPECT_FALSE(Button(*window, "mergeButton")->isEnabled());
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
