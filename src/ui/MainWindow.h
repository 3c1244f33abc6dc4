// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/Exam.h"
#include "core/ExamRecord.h"
#include "core/Retake.h"
#include "core/interchange/Import.h"
#include "core/memory/Session.h"
#include "editor/EditorHost.h"
#include "run/RunOptions.h"
#include "widgets/Platform.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;
class PathLabel;
class ReportWindow;

namespace store {
struct Status;
}

class ExamPropertiesWindow;
class QuestionEditor;
class PictureAttachWindow;

// The main window: the loaded exam's summary, the run options and the commands
// that open every other window. The exam window reads the run options and the
// Options menu's marks through RunOptions; the editor and the properties window
// report to it through EditorHost and ask for a fresh summary by signal.
class MainWindow : public QWidget, public RunOptions, public EditorHost {
    Q_OBJECT
  public:
    explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The loaded exam; none until a load, a new exam or an import succeeds.
    // Once there, it stays in one place for the program's life: a load puts
    // the new exam in the old one's place.
    std::optional<Exam>& loadedExam();

    // Writes the summary labels, the description and the run option boxes.
    void showExamSummary();

    // Loads the exam file at `path` (`name` is its file name without folder).
    // Returns false, with its message shown, when the file is refused.
    bool tryLoadExam(const QString& path, const QString& name);
    // Starts a new exam at `path`: the properties window opens in Save mode,
    // and the question records are written once it has saved the header.
    void startNewExam(const QString& path);

    // The start-up step: hides this window behind the splash, which shows it
    // when it goes.
    void load();

    // What the buttons and menu items do.
    void loadExam();
    void runExam();
    // Runs the exam with the questions the memory shows weakest.
    void practiceExam();
    void newExam();
    void openEditor();
    void printExam();
    void importQuestions();
    void exportQuestions();
    void showHistory();
    // Opens the question statistics of the loaded exam.
    void showStatistics();
    void resetOptions();
    void toggleShowAnswers();
    void toggleQuestionNumbers();
    void toggleClock();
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

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    QPushButton* statisticsButton = nullptr;  // beside the designed controls
    QPlainTextEdit* descriptionBox = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* loadAction = nullptr;
    QAction* runAction = nullptr;
    QAction* practiceAction = nullptr;
    QAction* newExamAction = nullptr;
    QAction* editAction = nullptr;
    QAction* printExamAction = nullptr;        // prints the loaded exam as a paper test
    QAction* importQuestionsAction = nullptr;  // makes an exam of a question bank
    QAction* exportQuestionsAction = nullptr;  // writes the loaded exam's questions to a bank
    QAction* statisticsAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* allowShowAnswersAction = nullptr;
    QAction* showQuestionNumbersAction = nullptr;
    QAction* turnOffClockAction = nullptr;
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

    // What New replaces before the properties are saved, put back when New
    // stops so the main window and the loaded exam stay as they were.
    struct ExamBeforeNew {
        std::vector<std::pair<QLabel*, QString>> captions;
        QString numQuestionsBox, timeBox, description;
    };

    void buildControls();
    // Whether an exam with a name is loaded: one without is treated as none.
    bool hasExam() const;
    // Makes `exam` the loaded exam and shows its summary.
    void useExam(Exam exam);
    void buildMenus();
    void showFileFailure(const store::Status& status);
    void enableExamCommands();
    // Hands a document path or a web address to the desktop's default action.
    void openExternally(const QString& target);
    void finishNewExam(bool saved);
    void keepExamBeforeNew();
    void restoreExamBeforeNew();
    // Imports the bank `source` names, as Import does once its dialog has
    // given the file.
    void importBank(const Platform::FileChoice& source);
    void finishImport(bool saved);

    // Whether the run options pass Run's checks; a refusal has had its message.
    bool runOptionsAccepted();

    // How a run draws its questions: at random, or the weakest first.
    enum class RunKind { Run, Practice };
    // A retake draws from the questions a finished run got wrong.
    void openExamWindow(RunKind kind, std::optional<run::Retake> retake = std::nullopt);
    void openHistoryWindow();
    void openEditorWindow();

    Platform& platform_;
    std::optional<Exam> exam_;
    // What every question's runs taught, for the program's whole session.
    memory::Session memory_;
    // A new exam while its properties are entered.
    std::unique_ptr<Exam> newExam_;
    std::optional<ExamBeforeNew> beforeNew_;

    // An import waiting for its properties to be saved. The properties window
    // works on a copy of the exam in a folder of its own; the exam itself is
    // written once, whole, after the save.
    struct PendingImport {
        QString source;
        QString target, targetName;
        interchange::Imported imported;
        std::unique_ptr<QTemporaryDir> staging;
        Exam staged;  // the staged copy the properties window works on
    };
    std::unique_ptr<PendingImport> pendingImport_;
};
