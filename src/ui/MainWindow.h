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
#include "editor/EditorHost.h"
#include "run/RunOptions.h"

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

class Platform;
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
    std::optional<Exam>& LoadedExam();

    // Writes the summary labels, the description and the run option boxes.
    void ShowExamSummary();

    // Loads the exam file at `path` (`name` is its file name without folder).
    // Returns false, with its message shown, when the file is refused.
    bool LoadExam(const QString& path, const QString& name);
    // Starts a new exam at `path`: the properties window opens in Save mode,
    // and the question records are written once it has saved the header.
    void CreateNewExam(const QString& path);

    // Handlers.
    void Form_Load();
    void LoadCmd_Click();
    void RunCmd_Click();
    void NewCmd_Click();
    void CreateCmd_Click();
    void PrintExammnu_Click();
    void ImportQuestionsmnu_Click();
    void ExportQuestionsmnu_Click();
    void HistoryCmd_Click();
    void editresetcmd_Click();
    void showAnswersmnu_Click();
    void shownummnu_Click();
    void offclockmnu_Click();
    void manualmnu_Click();
    void aboutmnu_Click();
    void Exitnm_Click();

    // RunOptions.
    QString questionsText() const override;
    QString timeText() const override;
    bool mayShowAnswers() const override;
    bool isClockOff() const override;
    bool showsNumbers() const override;

    // EditorHost.
    PictureAttachWindow& PictureWindow() override;
    void Keep(QuestionEditor& editor) override;
    void Keep(ExamPropertiesWindow& properties) override;

    // Controls, named as in the design.
    QGroupBox* OptionsFra = nullptr;
    QPushButton* LoadCmd = nullptr;
    QPushButton* RunCmd = nullptr;
    QPushButton* NewCmd = nullptr;
    QPushButton* CreateCmd = nullptr;
    QGroupBox* EditOptionsFra = nullptr;
    QLabel* NumQuestionsLBL = nullptr;
    QLineEdit* EditNumQuestionsTXT = nullptr;
    QLabel* EditTimelbl = nullptr;
    QLineEdit* EditTimetxt = nullptr;
    QPushButton* editresetcmd = nullptr;
    QGroupBox* ExamDataFra = nullptr;
    QLabel* ExamNamelbl = nullptr;
    PathLabel* ExamFilelbl = nullptr;
    QGroupBox* ExamDesFra = nullptr;
    QLabel* AuthorLbl = nullptr;
    QLabel* VersionLbl = nullptr;
    QLabel* NumQuesLbl = nullptr;
    QLabel* Passlbl = nullptr;
    QLabel* QuestionsPerlbl = nullptr;
    QLabel* TimeLimitlbl = nullptr;
    QPushButton* HistoryCmd = nullptr;
    QPlainTextEdit* Examdeslbl = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* FileNm = nullptr;
    QAction* Loadmnu = nullptr;
    QAction* RunMnu = nullptr;
    QAction* New = nullptr;
    QAction* Editmnu = nullptr;
    QAction* PrintExammnu = nullptr;        // prints the loaded exam as a paper test
    QAction* ImportQuestionsmnu = nullptr;  // makes an exam of a question bank
    QAction* ExportQuestionsmnu = nullptr;  // writes the loaded exam's questions to a bank
    QAction* Exitnm = nullptr;
    QMenu* Optionsmnu = nullptr;
    QAction* showAnswersmnu = nullptr;
    QAction* shownummnu = nullptr;
    QAction* offclockmnu = nullptr;
    QMenu* helpmnu = nullptr;
    QAction* manualmnu = nullptr;
    QAction* aboutmnu = nullptr;

    // The editor's windows, kept as they report (EditorHost). The picture window
    // may live on hidden after the editor has gone; Exit closes them all.
    QPointer<PictureAttachWindow> pictureWindow;
    QPointer<QuestionEditor> editorWindow;
    QPointer<ExamPropertiesWindow> headerWindow;
    // The last report of an import or export, while it is open.
    QPointer<ReportWindow> reportWindow;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // What New replaces before the properties are saved, put back when New
    // stops so the main window and the loaded exam stay as they were.
    struct ExamBeforeNew {
        std::vector<std::pair<QLabel*, QString>> captions;
        QString numQuestionsBox, timeBox, description;
    };

    void BuildControls();
    // Whether an exam with a name is loaded: one without is treated as none.
    bool HasExam() const;
    // Makes `exam` the loaded exam and shows its summary.
    void UseExam(Exam exam);
    void BuildMenus();
    void ShowFileFailure(const store::Status& status);
    void EnableExamCommands();
    // Hands a document path or a web address to the desktop's default action.
    void HyperJump(const QString& target);
    void FinishNewExam(bool saved);
    void KeepExamBeforeNew();
    void RestoreExamBeforeNew();
    void FinishImport(bool saved);

    // Opened here once those windows exist.
    // A retake draws from the questions a finished run got wrong.
    void OpenExamWindow(std::optional<run::Retake> retake = std::nullopt);
    void OpenHistoryWindow();
    void OpenEditor();

    Platform& platform_;
    std::optional<Exam> exam_;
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
