// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window as it opens, against its checked-in table (tests/ui/tables):
// kinds, places, captions, tooltips, screen-reader names, enabled and shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "WindowTable.h"
#include "core/interchange/Import.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "editor/TopicsWindow.h"
#include "results/HistoryWindow.h"
#include "results/ProgressWindow.h"
#include "results/ReportWindow.h"
#include "results/ResultsWindow.h"
#include "results/ReviewWindow.h"
#include "taking/ExamWindow.h"
#include "taking/OverviewWindow.h"
#include "taking/RunOptions.h"
#include "ui/AboutWindow.h"
#include "ui/ExamDateWindow.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/AnswerWindow.h"
#include "widgets/LineList.h"
#include "widgets/PictureViewer.h"

namespace {

class WindowTable : public ::testing::Test {
  protected:
    // Google Test runs TearDown before the fixture's members are destroyed, so FlushDeletes does
    // its work while dir and platform still exist, after each test body's own deletes.
    void TearDown() override { FlushDeletes(); }

    // An exam of three questions beside a history of two results.
    exam::Exam Nets() {
        // The history file goes into the same folder the exam is made in, and its name carries the
        // exam's name, Nets; it holds two entries, Ann's 7 of 10 and Bob's 9 of 10.
        dir.WriteBytes("Nets history.hst", RecordBytes(HistoryEntry("Ann", 7, 10)) +
                                               RecordBytes(HistoryEntry("Bob", 9, 10)));
        // Header fields are given as text: a pass mark of 70, 3 questions on the exam and a time
        // limit of 30.
        return MakeExam(dir.Folder(),
                        {.name = QStringLiteral("Nets"),
                         .author = QStringLiteral("Ann"),
                         .version = QStringLiteral("2"),
                         .pass = QStringLiteral("70"),
                         .description = QStringLiteral("Routing and switching"),
                         .questionsOnExam = QStringLiteral("3"),
                         .timeLimit = QStringLiteral("30")},
                        {KeyedQuestion("MC", "B", "B"), KeyedQuestion("TF", "T", "T"),
                         KeyedQuestion("FL", "Hub", "Hub")});
    }

    // The main window with Nets loaded from a file of its own.
    void LoadNets(MainWindow& front) {
        // Nets() also rewrites the history file, so each call leaves the folder the same.
        const exam::Exam exam = Nets();
        // An ASSERT in a void helper ends only the helper, not the test; a caller that must stop
        // on a failed load has to check for the fatal failure itself.
        ASSERT_TRUE(front.tryLoadExam(
            dir.WriteExam(QStringLiteral("nets.dat"), exam.headerRecord, exam.questions),
            QStringLiteral("nets.dat")));
    }

    // A per-test folder; tests whose windows were loaded from a file in it pass dir.Folder() to
    // ExpectMatches.
    TempDir dir;
    // Every window a test opens shares this one platform object; ManualWindow sets its folder
    // before any window is built.
    ScriptedPlatform platform;
};

// A run of three alike questions, so that the draw's order shows nowhere, and
// the windows it opens: the overview, the results and the review.
TEST_F(WindowTable, ExamWindowAndTheWindowsOfARun) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    const exam::ExamRecord question = MakeQuestion({.type = QStringLiteral("MC"),
                                                    .text = QStringLiteral("Which port?"),
                                                    .key = QStringLiteral("B"),
                                                    .choices = {"21", "22"},
                                                    .explanation = QStringLiteral("SSH")});
    workspace.open(
        MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")}, {question, question, question}));
    // Both boxes are filled before runRequestOf(front, platform) below builds the run request, so
    // the run is drawn with 3 questions and a 30-minute limit.
    Control<QLineEdit>(front, "numQuestionsBox")->setText(QStringLiteral("3"));
    Control<QLineEdit>(front, "timeLimitBox")->setText(QStringLiteral("30"));
    // The exam window is a child of front; the QPointer turns null if it is deleted, which makes
    // the later ASSERTs and delete meaningful.
    QPointer<ExamWindow> exam = new ExamWindow(platform, front, &front);
    exam->start(workspace.startRun(runRequestOf(front, platform)), &workspace);
    exam->show();
    window_table::ExpectMatches(exam, QStringLiteral("ExamWindow"));

    // The overview opens as a child of the exam window, which is why findChild on exam finds it.
    Control<QPushButton>(*exam, "overviewButton")->click();
    QPointer<OverviewWindow> overview = exam->findChild<OverviewWindow*>();
    ASSERT_NE(overview, nullptr);
    window_table::ExpectMatches(overview, QStringLiteral("OverviewWindow"));
    // Closed before answering, so it does not stay open over the run's later windows.
    overview->close();

    // Every question answered right: an unanswered one is wrong.
    for (int i = 0; i < 3; ++i) {
        // The first question is already on screen, so Next is clicked only from the second pass
        // on: 3 questions take 2 clicks.
        if (i > 0) Control<QPushButton>(*exam, "nextButton")->click();
        // Option index 1 is the second choice, "22", which is the key "B" when choices are
        // lettered A, B; so every answer matches the key.
        Control<QRadioButton>(*exam, "answerOptions", 1)->click();
    }
    // Ending the run opens the results window as a child of the exam window.
    Control<QPushButton>(*exam, "endButton")->click();
    QPointer<ResultsWindow> results = exam->findChild<ResultsWindow*>();
    ASSERT_NE(results, nullptr);
    window_table::ExpectMatches(results, QStringLiteral("ResultsWindow"));

    // Row 1 is selected before reviewQuestion, which opens the review for the selected line as a
    // child of the results window.
    Control<LineList>(*results, "resultsList")->setCurrentRow(1);
    results->reviewQuestion();
    QPointer<ReviewWindow> review = results->findChild<ReviewWindow*>();
    ASSERT_NE(review, nullptr);
    window_table::ExpectMatches(review, QStringLiteral("ReviewWindow"));
    // Deleting the exam window also deletes the overview, results and review under it, and Qt
    // removes it from front's children, so front's destructor does not delete it again.
    delete exam.data();
}

TEST_F(WindowTable, AnswerWindow) {
    QWidget opener;
    const exam::ExamRecord question = MakeQuestion({.type = QStringLiteral("MC"),
                                                    .text = QStringLiteral("Which port?"),
                                                    .key = QStringLiteral("B"),
                                                    .choices = {"21", "22"},
                                                    .explanation = QStringLiteral("SSH")});
    // openFor parents the window to opener; the ASSERT stops the test if no window came back.
    QPointer<AnswerWindow> answer = AnswerWindow::openFor(&opener, question);
    ASSERT_NE(answer, nullptr);
    window_table::ExpectMatches(answer, QStringLiteral("AnswerWindow"));
    delete answer.data();
}

// The editor over Nets, and the picture window it opens.
TEST_F(WindowTable, QuestionEditorAndPictureAttachWindow) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    LoadNets(front);
    // The editor is built over the workspace LoadNets just filled, loaded before it is shown, and
    // compared with the temp folder because its source file lives there.
    QPointer<QuestionEditor> editor = new QuestionEditor(workspace, platform, front);
    editor->load();
    editor->show();
    window_table::ExpectMatches(editor, QStringLiteral("QuestionEditor"), dir.Folder());
    // The picture window opens under front, not under the editor, so it is looked up with
    // ChildWindow on front.
    Control<QPushButton>(editor, "pictureButton")->click();
    PictureAttachWindow* picture = ChildWindow<PictureAttachWindow>(front);
    ASSERT_NE(picture, nullptr);
    window_table::ExpectMatches(picture, QStringLiteral("PictureAttachWindow"));
    // Closed before the editor is deleted, so it is not left open over the deleted editor.
    picture->close();
    delete editor.data();
}

TEST_F(WindowTable, TopicsWindow) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    const exam::Exam exam = Nets();
    const QString path =
        dir.WriteExam(QStringLiteral("nets.dat"), exam.headerRecord, exam.questions);
    // Keys are taken in question order, parallel to perQuestion: the first question goes under
    // Switching/Hubs, the second under Switching, the third under Routing.
    std::vector<memory::Key> keys;
    for (const exam::ExamRecord& q : exam.questions) keys.push_back(memory::keyOf(q));
    const std::vector<exam::TopicPath> perQuestion = {
        exam::TopicPath({QStringLiteral("Switching"), QStringLiteral("Hubs")}),
        exam::TopicPath({QStringLiteral("Switching")}),
        exam::TopicPath({QStringLiteral("Routing")})};
    // The topics file is written beside the exam path, as topicsPathOf derives it, before
    // tryLoadExam runs.
    ASSERT_TRUE(
        topics::write(topics::topicsPathOf(path), topics::format(keys, perQuestion, {})).ok());
    ASSERT_TRUE(front.tryLoadExam(path, QStringLiteral("nets.dat")));
    // The Topics action opens the window as a child of front.
    Action(front, "topicsAction")->trigger();
    QPointer<TopicsWindow> window = ChildWindow<TopicsWindow>(front);
    ASSERT_FALSE(window.isNull());
    window_table::ExpectMatches(window, QStringLiteral("TopicsWindow"));
    delete window.data();
}

TEST_F(WindowTable, ExamDateWindow) {
    // Fixed dates and time keep the window's texts independent of the day the test runs.
    QPointer<ExamDateWindow> window =
        new ExamDateWindow(QDate(2027, 1, 14), QTime(14, 30), QDate(2026, 12, 13));
    window->show();
    window_table::ExpectMatches(window, QStringLiteral("ExamDateWindow"));
    delete window.data();
}

TEST_F(WindowTable, MemoryWindow) {
    // The progress database path is inside the temp folder, so each run starts without one.
    const QString memory = dir.Path(QStringLiteral("progress.sqlite"));
    workspace::FitWorker fits(memory);
    QPointer<MemoryWindow> window = new MemoryWindow(fits, memory, platform);
    window->show();
    // Shown before load, unlike the history window, so the table sees the window after both steps.
    window->load();
    window_table::ExpectMatches(window, QStringLiteral("MemoryWindow"));
    delete window.data();
}

TEST_F(WindowTable, MainWindow) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    front.show();
    // Without an exam loaded, this is the table of the window's empty state.
    window_table::ExpectMatches(&front, QStringLiteral("MainWindow"));
}

TEST_F(WindowTable, MainWindowWithAnExam) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    const exam::Exam exam = Nets();
    ASSERT_TRUE(front.tryLoadExam(
        dir.WriteExam(QStringLiteral("nets.dat"), exam.headerRecord, exam.questions),
        QStringLiteral("nets.dat")));
    front.show();
    // The folder is passed because the loaded exam's file sits in it.
    window_table::ExpectMatches(&front, QStringLiteral("MainWindowWithAnExam"), dir.Folder());
}

TEST_F(WindowTable, SplashWindow) {
    QWidget mainWindow;
    // A plain widget serves as the parent; the splash is deleted by hand before its parent goes.
    QPointer<SplashWindow> splash = new SplashWindow(&mainWindow);
    splash->load();
    window_table::ExpectMatches(splash, QStringLiteral("SplashWindow"));
    delete splash.data();
}

// As a build that sets no web address shows it.
TEST_F(WindowTable, AboutWindow) {
    // An empty address stands for a build that sets no web address.
    AboutWindow about(platform, nullptr, QString());
    about.load();
    window_table::ExpectMatches(&about, QStringLiteral("AboutWindow"));
}

// Over a manual of one line.
TEST_F(WindowTable, ManualWindow) {
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("help"))));
    dir.WriteBytes(QStringLiteral("help/help.htm"),
                   "<html><head><title>Quandrel manual</title></head>"
                   "<body><p>Read me.</p></body></html>");
    // cleanPath drops any trailing separator, so the program's folder joined to "/help/help.htm"
    // gives a single slash and reaches the page written above.
    platform.folder = QDir::cleanPath(dir.Folder());
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    // The main window is built after the folder is set, then the manual action opens ManualWindow
    // as a child of front.
    Control<QAction>(front, "manualAction")->trigger();
    ManualWindow* manual = ChildWindow<ManualWindow>(front);
    ASSERT_NE(manual, nullptr);
    window_table::ExpectMatches(manual, QStringLiteral("ManualWindow"));
}

TEST_F(WindowTable, HistoryWindow) {
    const exam::Exam exam = Nets();
    // The history window reads the exam that Nets() wrote next to its two-result history file.
    QPointer<HistoryWindow> history = new HistoryWindow(exam, platform);
    history->load();
    history->show();
    window_table::ExpectMatches(history, QStringLiteral("HistoryWindow"));
    delete history.data();
}

TEST_F(WindowTable, ProgressWindow) {
    ProgressWindow progress;
    // The same two results as in the history file are handed over directly, with no file read.
    progress.load(Nets().header(), {HistoryEntry("Ann", 7, 10), HistoryEntry("Bob", 9, 10)});
    progress.show();
    window_table::ExpectMatches(&progress, QStringLiteral("ProgressWindow"));
}

TEST_F(WindowTable, ExamPropertiesWindow) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    const exam::Exam exam = Nets();
    ASSERT_TRUE(front.tryLoadExam(
        dir.WriteExam(QStringLiteral("nets.dat"), exam.headerRecord, exam.questions),
        QStringLiteral("nets.dat")));
    QPointer<ExamPropertiesWindow> properties =
        ExamPropertiesWindow::open(workspace, platform, front, &front);
    window_table::ExpectMatches(properties, QStringLiteral("ExamPropertiesWindow"));
    properties->setSaveMode(true);
    window_table::ExpectMatches(properties, QStringLiteral("ExamPropertiesWindowForANewExam"));
    delete properties.data();
}

TEST_F(WindowTable, ReportWindow) {
    QWidget opener;
    QPointer<ReportWindow> report = ReportWindow::open(&opener);
    interchange::Imported imported;
    imported.records = {KeyedQuestion("MC", "B", "B")};
    imported.imported = 1;
    imported.skipped = 1;
    imported.notes = {{4, QStringLiteral("An essay question has no answer to mark.")}};
    report->load(QStringLiteral("bank.gift"), imported, true);
    window_table::ExpectMatches(report, QStringLiteral("ReportWindow"));
    delete report.data();
}

TEST_F(WindowTable, PictureViewer) {
    // A 120 × 90 solid blue picture, so the viewer's table does not depend on any image file.
    QPixmap picture(120, 90);
    picture.fill(Qt::blue);
    QWidget opener;
    PictureViewer viewer(&opener);
    viewer.load(picture, PictureViewer::Placement::Centred);
    viewer.show();
    window_table::ExpectMatches(&viewer, QStringLiteral("PictureViewer"));
}

}  // namespace
