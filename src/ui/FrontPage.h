#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

struct GlobalData;
class Platform;
class Headerfrm;
class CreateExamProto;
class AddPicturefrm;

// The main window: the loaded exam's summary, the run options and the commands
// that open every other window. Its controls are public so that the windows it
// opens can read the run options and the Options menu's marks, as they do at
// the start of a run and at every tick of the exam clock.
class FrontPage : public QWidget {
    Q_OBJECT
public:
    FrontPage(GlobalData& g, Platform& platform, QWidget* parent = nullptr);

    // Writes the summary labels, the description and the run option boxes.
    void ShowExamSummary();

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
    QLabel* ExamFilelbl = nullptr;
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
    QAction* Exitnm = nullptr;
    QMenu* Optionsmnu = nullptr;
    QAction* showAnswersmnu = nullptr;
    QAction* shownummnu = nullptr;
    QAction* offclockmnu = nullptr;
    QMenu* helpmnu = nullptr;
    QAction* manualmnu = nullptr;
    QAction* aboutmnu = nullptr;

    // Windows that may live on hidden after their opener has gone; Exit closes them.
    QPointer<AddPicturefrm> pictureWindow;
    QPointer<CreateExamProto> editorWindow;
    QPointer<Headerfrm> headerWindow;

private:
    GlobalData& g_;
    Platform& platform_;
};
