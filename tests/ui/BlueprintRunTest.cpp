// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Run drawn by the exam's blueprint, as the main window starts it: the
// questions per run box shows the blueprint's sum and takes no typing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <map>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "ScriptedPlatform.h"
#include "SixQuestionFront.h"
#include "TopicPaths.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/TopicsWindow.h"
#include "taking/ExamWindow.h"

namespace {

using exam::TopicPath;
using topics::Rule;

const QString kBlueprintTip = QStringLiteral("Set by the exam's blueprint: File > Topics...");
const QString kDesignedTip = QStringLiteral("Change the number of questions on the exam");

// The six-question exam with topics (Rules 0, 1 and 5, Math 2, Math/Ohm 4, 3
// without one) and the blueprint `rules`, loaded again.
class BlueprintFront : public SixQuestionFront {
  protected:
    void SetUp() override {
        SixQuestionFront::SetUp();
        LoadWith({{2, 1, Path("Rules")}, {1, std::nullopt, Path("Math/Ohm")}});
    }

    void LoadWith(const std::vector<Rule>& rules) {
        const std::vector<TopicPath> perQuestion = {Path("Rules/Bands"), Path("Rules"),
                                                    Path("Math"),        Path(""),
                                                    Path("Math/Ohm"),    Path("Rules")};
        dir_.WriteBytes(QStringLiteral("six.topics"),
                        topics::format(memory::keysOf(*workspace_->exam()), perQuestion, rules));
        platform_.ChooseFile(examPath_);
        Button(*front_, "loadButton")->click();
        ASSERT_TRUE(platform_.messages.empty())
            << platform_.MessageLines().join(u'\n').toStdString();
    }

    QLineEdit* QuestionsBox() const { return Control<QLineEdit>(*front_, "numQuestionsBox"); }
    QString Status() const { return Control<QStatusBar>(*front_, "statusBar")->currentMessage(); }

    // Starts a Run and closes its window again, the run abandoned.
    std::vector<qint32> DrawARun() {
        Button(*front_, "runButton")->click();
        QPointer<ExamWindow> window = ChildWindow<ExamWindow>(*front_);
        EXPECT_TRUE(window);
        if (!window) return {};
        std::vector<qint32> order = window->run().drawOrder();
        window->close();
        FlushDeletes();
        return order;
    }
};

// The box shows the sum of the Per runs, takes no typing and says why; every
// Run asks each node's count from under it alone, whatever the box held.
TEST_F(BlueprintFront, BoxShowsTheSumReadOnlyAndEachRunDrawsEveryNodesCount) {
    QLineEdit* box = QuestionsBox();
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toolTip(), kBlueprintTip);
    EXPECT_EQ(box->accessibleDescription(), kBlueprintTip);
    Button(*front_, "resetButton")->click();
    EXPECT_EQ(box->text(), QStringLiteral("3")) << "Reset keeps the blueprint's sum";

    for (int i = 0; i < 4; ++i) {
        const std::vector<qint32> order = DrawARun();
        ASSERT_EQ(order.size(), 3U);
        std::map<QString, int> perNode;
        for (const qint32 q : order) {
            if (q == 0 || q == 1 || q == 5) ++perNode[QStringLiteral("Rules")];
            if (q == 4) ++perNode[QStringLiteral("Math/Ohm")];
        }
        EXPECT_EQ(perNode[QStringLiteral("Rules")], 2);
        EXPECT_EQ(perNode[QStringLiteral("Math/Ohm")], 1);
    }
    EXPECT_TRUE(platform_.messages.empty());
}

// No blueprint, or one whose rules do not stand: the box takes typing again
// from the exam's own number, with its designed tip, and Run asks what it
// says.
TEST_F(BlueprintFront, WithoutABlueprintInForceTheBoxWorksAsBefore) {
    const std::vector<std::vector<Rule>> none = {
        {},
        {{4, std::nullopt, Path("Rules")}},  // more than Rules holds
        {{0, std::nullopt, Path("Rules")}},  // says nothing
    };
    for (const std::vector<Rule>& rules : none) {
        LoadWith({{2, 1, Path("Rules")}});
        ASSERT_TRUE(QuestionsBox()->isReadOnly());
        LoadWith(rules);
        QLineEdit* box = QuestionsBox();
        EXPECT_FALSE(box->isReadOnly());
        EXPECT_EQ(box->text(), QStringLiteral("6"));
        EXPECT_EQ(box->toolTip(), kDesignedTip);
        EXPECT_EQ(box->accessibleDescription(), kDesignedTip);
        box->setText(QStringLiteral("4"));
        EXPECT_EQ(DrawARun().size(), 4U);
    }
}

// Each change of the blueprint in File > Topics shows its forecast and its
// questions per run at once, as loading the exam again would.
TEST_F(BlueprintFront, ABlueprintChangedInTheTopicsWindowIsForecastAtOnce) {
    const QString before = Status();
    ASSERT_FALSE(before.isEmpty());
    Control<QAction>(*front_, "topicsAction")->trigger();
    QPointer<TopicsWindow> window = ChildWindow<TopicsWindow>(*front_);
    ASSERT_TRUE(window);
    // Rules's At least from 1 to 2, typed in its cell.
    auto* tree = Control<QTreeWidget>(*window, "topicTree");
    ASSERT_TRUE(window->chooseTopic(Path("Rules")));
    tree->editItem(tree->currentItem(), TopicsWindow::AtLeastColumn);
    auto* cell = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("2"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(workspace_->topicRules(),
              (std::vector<Rule>{{1, std::nullopt, Path("Math/Ohm")}, {2, 2, Path("Rules")}}));
    const QString changed = Status();
    EXPECT_NE(changed, before);

    window->close();
    FlushDeletes();
    LoadWith({{2, 2, Path("Rules")}, {1, std::nullopt, Path("Math/Ohm")}});
    EXPECT_EQ(Status(), changed) << "as the exam loaded again";
    Control<QAction>(*front_, "topicsAction")->trigger();
    window = ChildWindow<TopicsWindow>(*front_);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->chooseTopic(Path("Math/Ohm")));
    platform_.QueueAnswer(Platform::Answer::Yes);
    // Math/Ohm merged into Rules: its Per run goes with it, three a run still.
    auto* intoBox = Control<QComboBox>(*window, "intoBox");
    intoBox->setCurrentIndex(intoBox->findText(QStringLiteral("Rules")));
    Button(*window, "mergeButton")->click();
    EXPECT_EQ(workspace_->topicRules(), (std::vector<Rule>{{3, 2, Path("Rules")}}));
    EXPECT_EQ(QuestionsBox()->text(), QStringLiteral("3"));
    const QString merged = Status();
    EXPECT_NE(merged, changed);
    window->close();
    FlushDeletes();
    platform_.Clear();
    LoadWith({{3, 2, Path("Rules")}});
    EXPECT_EQ(Status(), merged) << "as the exam loaded again";
}

}  // namespace
