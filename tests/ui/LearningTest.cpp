// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The question memory as a user meets it: runs are remembered, Practice asks
// the missed questions first, the statistics window shows, exports and
// forgets, and a memory that fails costs nothing but one message.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <algorithm>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "Schedulers.h"
#include "ScriptedPlatform.h"
#include "SixQuestionFront.h"
#include "TempDir.h"
#include "core/memory/MemoryStore.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/MainWindow.h"

namespace {

// The learning features over the six-question exam.
class Learning : public SixQuestionFront {
  protected:
    // Starts a run with `button` over `count` questions.
    ExamWindow* Start(const char* button, int count) {
        Control<QLineEdit>(*front_, "numQuestionsBox")->setText(QString::number(count));
        Button(*front_, button)->click();
        return ChildWindow<ExamWindow>(*front_);
    }

    // Answers the positions listed right (choice A) and ends the run; the
    // others stay unanswered, which is wrong.
    ResultsWindow* AnswerAndEnd(ExamWindow& run, const std::vector<int>& rightPositions) {
        for (int p = 0; p <= run.run().lastPosition(); ++p) {
            if (std::find(rightPositions.begin(), rightPositions.end(), p) !=
                rightPositions.end()) {
                panel::Option(*panel::Of(run), 0)->click();
            }
            if (p < run.run().lastPosition()) Button(run, "nextButton")->click();
        }
        Button(run, "endButton")->click();
        return run.findChild<ResultsWindow*>();
    }

    void CloseResults(ResultsWindow* results) {
        platform_.QueueAnswer(Platform::Answer::No);  // not added to the history
        Button(*results, "closeButton")->click();
        FlushDeletes();
    }

    memory::Recall Remembered() {
        memory::Store store(memory::defaultPath());
        memory::Recall recalled;
        EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        EXPECT_TRUE(store.recall(memory::keysOf(*workspace_->exam()), recalled).ok());
        return recalled;
    }
};

TEST_F(Learning, ARunIsRememberedAndPracticeAsksTheMissedFirst) {
    ExamWindow* run = Start("runButton", 4);
    ASSERT_NE(run, nullptr);
    const std::vector<qint32> asked = run->run().drawOrder();
    ResultsWindow* results = AnswerAndEnd(*run, {0});
    ASSERT_NE(results, nullptr);

    const memory::Recall recalled = Remembered();
    ASSERT_EQ(recalled.size(), 4u);
    const std::vector<memory::Key> keys = memory::keysOf(*workspace_->exam());
    const memory::QuestionMemory& right = recalled.at(keys[asked[0]]);
    EXPECT_EQ(right.seen, 1);
    EXPECT_EQ(right.missed, 0);
    EXPECT_EQ(right.firstRight, std::optional<bool>(true));
    EXPECT_EQ(right.lastMs, platform_.now);
    EXPECT_EQ(right.dueMs, platform_.now + 3 * memory::kDayMs);  // one Good: three days
    for (int p = 1; p < 4; ++p) {
        const memory::QuestionMemory& missed = recalled.at(keys[asked[p]]);
        EXPECT_EQ(missed.firstRight, std::optional<bool>(false)) << p;
        EXPECT_EQ(missed.dueMs, platform_.now + memory::kDayMs) << p;  // one Again: a day
    }
    EXPECT_TRUE(platform_.messages.empty()) << platform_.MessageLines().join('\n').toStdString();
    CloseResults(results);

    // A day later three missed are due, two never seen, one right not due:
    // five questions are the missed and the unseen, never the one answered
    // right.
    platform_.now += memory::kDayMs;
    ExamWindow* practice = Start("practiceButton", 5);
    ASSERT_NE(practice, nullptr);
    std::vector<qint32> drawn = practice->run().drawOrder();
    std::vector<qint32> expected;
    for (qint32 q = 0; q < 6; ++q) {
        if (q != asked[0]) expected.push_back(q);
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);

    // All five are missed again, and due a day later; the right one is not
    // due until the day after, so three of them never include it.
    Control<QPushButton>(*practice, "endButton")->click();
    CloseResults(practice->findChild<ResultsWindow*>());
    platform_.now += memory::kDayMs;
    ExamWindow* again = Start("practiceButton", 3);
    ASSERT_NE(again, nullptr);
    drawn = again->run().drawOrder();
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [&](qint32 q) { return q == asked[0]; }));
}

// Right after a run, none of its questions is due yet, but those it missed
// have faded more in the minutes since: Practice asks them before those
// answered right, whichever the run missed.
TEST_F(Learning, PracticeRightAfterARunAsksTheJustMissedFirst) {
    for (const std::vector<int>& rightPositions :
         {std::vector<int>{0, 2, 4}, std::vector<int>{1, 3, 5}, std::vector<int>{0, 1, 2},
          std::vector<int>{3, 4, 5}}) {
        ASSERT_TRUE(workspace_->memory().forget(*workspace_->exam()).ok());
        ExamWindow* run = Start("runButton", 6);
        ASSERT_NE(run, nullptr);
        const std::vector<qint32> asked = run->run().drawOrder();
        CloseResults(AnswerAndEnd(*run, rightPositions));
        std::vector<qint32> missed;
        for (int p = 0; p < 6; ++p) {
            if (std::find(rightPositions.begin(), rightPositions.end(), p) ==
                rightPositions.end()) {
                missed.push_back(asked[static_cast<std::size_t>(p)]);
            }
        }
        std::sort(missed.begin(), missed.end());

        platform_.now += 2 * 60 * 1000;  // two minutes later
        ExamWindow* practice = Start("practiceButton", 3);
        ASSERT_NE(practice, nullptr);
        std::vector<qint32> drawn = practice->run().drawOrder();
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, missed) << rightPositions[0];
        Button(*practice, "endButton")->click();
        CloseResults(practice->findChild<ResultsWindow*>());
    }
}

TEST_F(Learning, PracticeAnswersAsRunWithoutAnExam) {
    workspace::ExamWorkspace emptyWorkspace;
    MainWindow empty(emptyWorkspace, platform_);
    Control<QAction>(empty, "practiceAction")->trigger();
    Control<QAction>(empty, "runAction")->trigger();
    ASSERT_EQ(platform_.messages.size(), 2u);
    EXPECT_EQ(platform_.MessageLines()[0], platform_.MessageLines()[1]);
    EXPECT_FALSE(Button(empty, "practiceButton")->isEnabled());
    EXPECT_TRUE(Button(*front_, "practiceButton")->isEnabled());
}

TEST_F(Learning, AFailingMemoryIsToldOnceAfterTheResultsAndLosesNothing) {
    const QString path = memory::defaultPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray damaged(4096, 'x');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    ExamWindow* practice = Start("practiceButton", 2);  // draws as Run does
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->run().count(), 2);
    ResultsWindow* results = AnswerAndEnd(*practice, {0, 1});
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(platform_.messages.empty());  // not before the results show
    QCoreApplication::processEvents();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].title, QStringLiteral("Question Memory"));
    EXPECT_TRUE(platform_.messages[0].text.contains(path))
        << platform_.messages[0].text.toStdString();
    EXPECT_EQ(Control<QLabel>(*results, "scoreLabel")->text(),
              QStringLiteral("Score: 2 out of 2 / 100.00%"));
    Control<QLineEdit>(*results, "nameBox")->setText(QStringLiteral("Robin"));
    Button(*results, "addToHistoryButton")->click();
    EXPECT_TRUE(QFileInfo::exists(dir_.Path(QStringLiteral("Six history.hst"))));
    Button(*results, "closeButton")->click();
    FlushDeletes();

    platform_.Clear();
    ExamWindow* run = Start("runButton", 2);
    ASSERT_NE(run, nullptr);
    results = AnswerAndEnd(*run, {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform_.messages.empty()) << platform_.MessageLines().join('\n').toStdString();
    CloseResults(results);

    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

TEST_F(Learning, StatisticsShowFilterExportAndForget) {
    const qint64 first = platform_.now;
    ExamWindow* run = Start("runButton", 3);
    ASSERT_NE(run, nullptr);
    const std::vector<qint32> asked = run->run().drawOrder();
    CloseResults(AnswerAndEnd(*run, {0}));
    // The question answered right is answered right again on the two days it
    // falls due (three days on, then fourteen more): its stability is then
    // 57 days, so it is mastered.
    const memory::Key rightKey = memory::keysOf(*workspace_->exam())[asked[0]];
    {
        memory::Store store(memory::defaultPath());
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        ASSERT_TRUE(
            store.record({{rightKey, true}}, first + 3 * memory::kDayMs, UtcScheduler()).ok());
        ASSERT_TRUE(
            store.record({{rightKey, true}}, first + 17 * memory::kDayMs, UtcScheduler()).ok());
    }
    platform_.now = first + 18 * memory::kDayMs;

    Button(*front_, "statisticsButton")->click();
    QPointer<StatisticsWindow> stats = ChildWindow<StatisticsWindow>(*front_);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("Question Statistics - Six"));
    EXPECT_EQ(Control<QLabel>(*stats, "summaryLabel")->text(),
              QStringLiteral("Seen 3 of 6, mastered 1, due now 2"));
    QTableView* table = Control<QTableView>(*stats, "questionTable");
    QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 6);
    ASSERT_EQ(model->columnCount(), 9);
    EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Recall %"));
    const auto cell = [model](int row, int column) {
        return model->data(model->index(row, column)).toString();
    };
    // Row q is question q + 1 until sorted.
    const int rightRow = asked[0];
    EXPECT_EQ(cell(rightRow, 0), QString::number(asked[0] + 1));
    EXPECT_EQ(cell(rightRow, 1), QStringLiteral("Q%1").arg(asked[0]));
    EXPECT_EQ(cell(rightRow, 2), QStringLiteral("3"));
    EXPECT_EQ(cell(rightRow, 3), QStringLiteral("0"));
    EXPECT_EQ(cell(rightRow, 4), QLocale().toString(100.0, 'f', 2));
    EXPECT_EQ(cell(asked[1], 6), QStringLiteral("now"));
    // Recall now: 99.7% a day after the last review at 57 days' stability;
    // 50.5% eighteen days after one Again (0.212 days).
    EXPECT_EQ(cell(rightRow, 7), QStringLiteral("100"));
    EXPECT_EQ(cell(asked[1], 7), QStringLiteral("50"));
    EXPECT_EQ(cell(asked[2], 7), QStringLiteral("50"));
    const int unseen = [&] {
        for (int q = 0; q < 6; ++q) {
            if (std::find(asked.begin(), asked.end(), q) == asked.end()) return q;
        }
        return -1;
    }();
    for (int c = 2; c < 8; ++c) EXPECT_TRUE(cell(unseen, c).isEmpty()) << c;

    // Sorting by Recall, lowest first: the never seen, then the two missed,
    // then the mastered one.
    table->sortByColumn(7, Qt::AscendingOrder);
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(cell(r, 7).isEmpty()) << r;
    EXPECT_EQ(cell(3, 7), QStringLiteral("50"));
    EXPECT_EQ(cell(4, 7), QStringLiteral("50"));
    EXPECT_EQ(cell(5, 0), QString::number(asked[0] + 1));
    table->sortByColumn(0, Qt::AscendingOrder);

    // Sorting by Missed, most first, puts the two missed questions on top. The
    // view asks for the sort twice; the rows are sorted once.
    QSignalSpy sorted(model, &QAbstractItemModel::layoutChanged);
    table->sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(sorted.count(), 1);
    EXPECT_EQ(cell(0, 3), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("0"));

    QComboBox* filter = Control<QComboBox>(*stats, "filterBox");
    filter->setCurrentIndex(2);  // missed last time
    EXPECT_EQ(model->rowCount(), 2);
    filter->setCurrentIndex(1);  // never seen
    EXPECT_EQ(model->rowCount(), 3);
    filter->setCurrentIndex(3);  // due now
    EXPECT_EQ(model->rowCount(), 2);
    filter->setCurrentIndex(4);  // mastered
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QString::number(asked[0] + 1));
    filter->setCurrentIndex(0);

    // Export adds the extension to a name typed without it, and asks before
    // it replaces a file; an extension typed in capitals counts.
    platform_.Clear();
    platform_.ChooseFile(dir_.Path(QStringLiteral("stats")));
    Button(*stats, "exportButton")->click();
    QFile csv(dir_.Path(QStringLiteral("stats.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray exported = csv.readAll();
    csv.close();
    EXPECT_TRUE(
        exported.startsWith("\xEF\xBB\xBFquestion,text,seen,missed,percent,last_seen,due,recall,"
                            "stability,difficulty,p_right,topic\r\n"));
    EXPECT_EQ(exported.count('\n'), 7);
    platform_.ChooseFile(dir_.Path(QStringLiteral("stats")));
    platform_.QueueAnswer(Platform::Answer::No);
    Button(*stats, "exportButton")->click();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].text,
              QStringLiteral("stats.csv already exists.\nDo you want to replace it?"));
    platform_.ChooseFile(dir_.Path(QStringLiteral("upper.CSV")));
    Button(*stats, "exportButton")->click();
    EXPECT_TRUE(QFileInfo::exists(dir_.Path(QStringLiteral("upper.CSV"))));
    EXPECT_EQ(platform_.messages.size(), 1u);

    // Forget asks first, and says the same questions elsewhere go too.
    platform_.Clear();
    platform_.QueueAnswer(Platform::Answer::No);
    Button(*stats, "forgetButton")->click();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_TRUE(platform_.messages[0].text.contains(QStringLiteral("other exams")));
    EXPECT_EQ(Remembered().size(), 3u);
    platform_.QueueAnswer(Platform::Answer::Yes);
    Button(*stats, "forgetButton")->click();
    EXPECT_TRUE(Remembered().empty()) << platform_.MessageLines().join('\n').toStdString();
    EXPECT_EQ(Control<QLabel>(*stats, "summaryLabel")->text(),
              QStringLiteral("Seen 0 of 6, mastered 0, due now 0"));

    // A double-click shows the question with its answer.
    emit table->activated(model->index(0, 0));
    QWidget* card = stats->findChild<QWidget*>(QStringLiteral("QuestionCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Control<QLabel>(*card, "answerLabel")->text(), QStringLiteral("Answer: A"));
    stats->close();
}

}  // namespace
