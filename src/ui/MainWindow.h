// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/workspace/ExamWorkspace.h"
#include "core/workspace/ForecastWorker.h"
#include "core/workspace/ImportFlow.h"
#include "editor/EditorHost.h"
#include "taking/RunOptions.h"
#include "widgets/Platform.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QShowEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class PathLabel;
class ReportWindow;
class ManualWindow;
class SplashWindow;

class ExamPropertiesWindow;
class QuestionEditor;
class PictureAttachWindow;

// The main window: the workspace's loaded exam as a summary, the run options
// and the commands, which it forwards to the workspace or answers by opening
// another window. The exam window reads the run options and the Options menu's
// marks through RunOptions; the editor and the properties window report to it
// through EditorHost and ask for a fresh summary by signal.
class MainWindow : public QWidget, public RunOptions, public EditorHost {
    Q_OBJECT
  public:
    MainWindow(workspace::ExamWorkspace& workspace, Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the window shows: the loaded exam and its life cycle.
    const workspace::ExamWorkspace& workspace() const { return workspace_; }

    // Writes the summary labels, the description and the run option boxes.
    void showExamSummary();
    // With the loaded exam's blueprint in force, the questions per run box
    // shows its sum and takes no typing, its tip saying why; without one it
    // takes typing again, from the exam's own number.
    void showQuestionsPerRun();
    // The topics or the blueprint changed: the questions per run and the
    // forecast, which stand on them, are shown again.
    void showTopicsChanged();

    // Loads the exam file at `path` (`name` is its file name without folder).
    // Returns false, with its message shown, when the file is refused.
    bool tryLoadExam(const QString& path, const QString& name);
    // Shows the forecast of the loaded exam in the status bar, or nothing while
    // there is none to show. Never holds the window up: a large exam's is
    // worked out on a thread of its own.
    void showForecast();
    // Shows the summary of the workspace's exam and enables the commands that
    // need one, as a load does.
    void showLoadedExam();
    // Starts a new exam at `path`: the properties window opens in Save mode,
    // and the question records are written once it has saved the header.
    void startNewExam(const QString& path);

    // The start-up step: hides this window behind the splash, which shows it
    // when it goes.
    void showSplash();

    // What the buttons and menu items do.
    void loadExam();
    void runExam();
    // Runs the exam with the questions the memory shows weakest, among those
    // of the topics chosen for it.
    void practiceExam();
    // Opens the topic tree to choose the topics Practice draws from.
    void choosePracticeTopics();
    // The topic nodes Practice draws from; none for every question.
    const std::optional<std::vector<exam::TopicPath>>& practiceTopics() const {
        return practiceTopics_;
    }
    void newExam();
    void openEditor();
    void printExam();
    // Records answers given on a printed exam, or elsewhere, from a CSV file
    // chosen, as Practice or a Run, and shows the results.
    void enterPaperAnswers();
    void importQuestions();
    void exportQuestions();
    void showHistory();
    // Opens the question statistics of the loaded exam.
    void showStatistics();
    // Opens the loaded exam's topics, to rename and merge them.
    void showTopics();
    void toggleShowAnswers();
    void toggleQuestionNumbers();
    void toggleClock();
    // Sets or clears the date the loaded exam is to be sat.
    void chooseExamDate();
    // Shows the weights the memory forecasts with, to fit or put back.
    void showMemory();
    void showManual();
    void showAbout();
    void exitProgram();

    // RunOptions.
    QString questionsText() const override;
    QString timeText() const override;
    bool mayShowAnswers() const override;
    bool isClockOff() const override;
    bool showsNumbers() const override;

    // EditorHost.
    PictureAttachWindow& pictureAttachWindow() override;
    void keep(QuestionEditor& editor) override;
    void keep(ExamPropertiesWindow& properties) override;

    // Offers to resume the run kept for the loaded exam, if there is one;
    // every load does, once the start-up splash has gone.
    void offerKeptRun();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Controls, named by what they do.
    QGroupBox* optionsGroup = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* runButton = nullptr;
    QPushButton* newExamButton = nullptr;
    QPushButton* editButton = nullptr;
    QGroupBox* editOptionsGroup = nullptr;
    QLabel* numQuestionsLabel = nullptr;
    QLineEdit* numQuestionsBox = nullptr;
    QLabel* timeLimitLabel = nullptr;
    QLineEdit* timeLimitBox = nullptr;
    QPushButton* resetButton = nullptr;
    QGroupBox* currentExamGroup = nullptr;
    QLabel* examNameLabel = nullptr;
    PathLabel* examFileLabel = nullptr;
    QGroupBox* descriptionGroup = nullptr;
    QLabel* authorLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* questionCountLabel = nullptr;
    QLabel* passLabel = nullptr;
    QLabel* questionsOnExamLabel = nullptr;
    QLabel* timeLabel = nullptr;
    QPushButton* historyButton = nullptr;
    QPushButton* practiceButton = nullptr;    // beside the designed controls
    QPushButton* topicsButton = nullptr;      // below Practice: the topics it draws from
    QPushButton* statisticsButton = nullptr;  // beside the designed controls
    QPlainTextEdit* descriptionBox = nullptr;
    QStatusBar* statusBar = nullptr;  // below the designed controls: the forecast

    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* loadAction = nullptr;
    QAction* runAction = nullptr;
    QAction* practiceAction = nullptr;
    QAction* newExamAction = nullptr;
    QAction* editAction = nullptr;
    QAction* printExamAction = nullptr;        // prints the loaded exam as a paper test
    QAction* paperAnswersAction = nullptr;     // records the answers given on paper
    QAction* importQuestionsAction = nullptr;  // makes an exam of a question bank
    QAction* exportQuestionsAction = nullptr;  // writes the loaded exam's questions to a bank
    QAction* statisticsAction = nullptr;
    QAction* topicsAction = nullptr;  // beside the designed items; shown with an exam
    QAction* exitAction = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* allowShowAnswersAction = nullptr;
    QAction* showQuestionNumbersAction = nullptr;
    QAction* turnOffClockAction = nullptr;
    QAction* examDateAction = nullptr;  // beside the designed items
    QAction* memoryAction = nullptr;    // beside the designed items
    QMenu* helpMenu = nullptr;
    QAction* manualAction = nullptr;
    QAction* aboutAction = nullptr;

    // The editor's windows, kept as they report (EditorHost). The picture window
    // may live on hidden after the editor has gone; Exit closes them all.
    QPointer<PictureAttachWindow> pictureWindow;
    QPointer<QuestionEditor> editorWindow;
    QPointer<ExamPropertiesWindow> propertiesWindow;
    // The last report of an import or export, while it is open.
    QPointer<ReportWindow> reportWindow;
    // The manual, while it is open.
    QPointer<ManualWindow> manualWindow;
    // The start-up splash, while it shows.
    QPointer<SplashWindow> splashWindow;

    void buildControls();
    // Sets up what the control table does not say, and connects the buttons.
    void prepareControls();
    void connectControls();
    void buildMenus();
    // A menu item: what its member, object name, caption, shortcut and handler are.
    struct MenuItem {
        QAction** action;
        const char* name;
        QString caption;
        QKeySequence key;
        void (MainWindow::*handler)();
    };
    QMenu* addMenu(const char* name, const QString& title);
    // Adds the items to `menu`; `marked` items carry a check mark.
    void addItems(QMenu* menu, bool marked, std::initializer_list<MenuItem> items);
    // Shows how a load went: its message, or the loaded exam.
    bool showLoadResult(const workspace::LoadResult& result);
    void showFileFailure(const exam::Status& status);
    // What the exam's topics file has to tell once: why it gave no topics, or
    // how many questions lost theirs.
    void showTopicsMessage(const QString& text);
    void enableExamCommands();
    // Answers "No exam loaded" unless an exam with a name is loaded.
    bool examAtHand();
    void finishNewExam(bool saved);
    // Imports the bank `source` names, as Import does once its dialog has
    // given the file.
    void importBank(const Platform::FileChoice& source);
    // Shows the import's step and takes the next with the user's answer.
    void showImportStep(workspace::ImportFlow::Step step);
    void showReport(const QString& source, const interchange::Imported& imported, bool saved);
    // Whether an export may write its target; a refusal has had its message.
    bool exportTargetAccepted(const interchange::ExportTarget& target);

    // Whether the run options pass Run's checks; a refusal has had its message.
    bool runOptionsAccepted();
    struct RefusalText {
        QString text, title;
        QWidget* focus = nullptr;  // where the focus goes after the message
    };
    RefusalText refusalText(run::RunRefusal refusal) const;
    void openExamWindow(const workspace::RunRequest& request);
    // Shows a run in a new exam window; a resumed one as it was left.
    void showExamWindow(run::ExamRun run, bool resumed);
    // Retake Wrong from the results of a run: a retake of those questions.
    void openRetake(const run::Retake& next);
    // Whether a new run may start: a run kept for the exam is thrown away
    // only once the user agrees.
    bool newRunAccepted();
    void resumeKeptRun(const memory::KeptRun& kept);
    void openHistoryWindow();
    void openEditorWindow();

    Platform& platform_;
    workspace::ExamWorkspace& workspace_;
    // While the splash shows, the offer to resume waits for this window.
    bool startingUp_ = false;
    bool offerWaiting_ = false;
    // The import under way, from its bank to its report.
    std::unique_ptr<workspace::ImportFlow> importFlow_;
    // Works out the status bar's forecast; its end waits for the one in hand.
    workspace::ForecastWorker forecasts_;
    // The questions per run box's tip as designed, for a run without a
    // blueprint.
    QString numQuestionsTip_;
    // Chosen with Topics...; every load starts with all topics again.
    std::optional<std::vector<exam::TopicPath>> practiceTopics_;
};
