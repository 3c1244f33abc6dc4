// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "PdfText.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "editor/ExamPropertiesWindow.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/PathLabel.h"

namespace {

exam::ExamRecord Header(const QString& name, const QString& pass = QStringLiteral("70"),
                        const QString& questionsOnExam = QStringLiteral("10"),
                        const QString& time = QStringLiteral("30")) {
    // Every header shares the same author, version and a description whose two lines are split by
    // CRLF; the defaults of 70, 10 and 30 are why the later summaries expect "Pass: 70%", "10" and
    // "30".
    return MakeHeader({.name = name,
                       .author = QStringLiteral("Ann"),
                       .version = QStringLiteral("2.1"),
                       .pass = pass,
                       .description = QStringLiteral("Line one\r\nLine two"),
                       .questionsOnExam = questionsOnExam,
                       .timeLimit = time});
}

// Builds count true/false question records numbered from 0, so a file of n questions has last()
// equal to n - 1 and its fifth record reads "question 4".
std::vector<exam::ExamRecord> Questions(int count) {
    std::vector<exam::ExamRecord> qs;
    for (int i = 0; i < count; ++i) {
        qs.push_back(MakeQuestion(
            {.type = QStringLiteral("TF"), .text = QStringLiteral("question %1").arg(i)}));
    }
    return qs;
}

// Members are built in declaration order, so the window is made after the workspace and platform
// it takes by reference, and it is destroyed before them.
class MainWindowTest : public ::testing::Test {
  protected:
    // Writes a header and the given number of questions into the temporary folder and returns the
    // file's full path.
    QString ExamFile(const QString& file, const QString& name, int questions,
                     const QString& pass = QStringLiteral("70")) {
        return dir.WriteExam(file, Header(name, pass), Questions(questions));
    }
    // Hands the path to the scripted platform before clicking Load, so the load takes the same
    // button path a user does.
    void Load(const QString& path) {
        platform.ChooseFile(path);
        Button(front, "loadButton")->click();
    }
    // The summary as the user reads it, one caption per line.
    QStringList Summary() const {
        // The order is fixed and tests compare whole lists, so a new entry must go in the same
        // place in every expected list; the last two entries are the run option boxes, not labels.
        return {Label(front, "examNameLabel")->text(),
                Control<PathLabel>(front, "examFileLabel")->text(),
                Label(front, "authorLabel")->text(),
                Label(front, "versionLabel")->text(),
                Label(front, "questionCountLabel")->text(),
                Label(front, "passLabel")->text(),
                Label(front, "questionsOnExamLabel")->text(),
                Label(front, "timeLabel")->text(),
                DescriptionBox(front)->toPlainText(),
                Box(front, "numQuestionsBox")->text(),
                Box(front, "timeLimitBox")->text()};
    }

    TempDir dir;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front{workspace, platform};
};

// Checks the start state: no exam is loaded, only Load and New can be used, and the window has one
// fixed size with no maximize button.
TEST_F(MainWindowTest, StartsAsDesigned) {
    QPlainTextEdit* description = DescriptionBox(front);
    EXPECT_EQ(front.windowTitle(), QStringLiteral("Quandrel"));
    EXPECT_FALSE(front.windowIcon().isNull());
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(front.minimumSize(), front.maximumSize());
    EXPECT_FALSE(front.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Button(front, "loadButton")->isEnabled());
    EXPECT_FALSE(Button(front, "runButton")->isEnabled());
    EXPECT_TRUE(Button(front, "newExamButton")->isEnabled());
    EXPECT_FALSE(Button(front, "editButton")->isEnabled());
    EXPECT_TRUE(Group(front, "editOptionsGroup")->isHidden());
    EXPECT_FALSE(Group(front, "optionsGroup")->isHidden());
    EXPECT_FALSE(workspace.exam().has_value());
    EXPECT_FALSE(front.showsNumbers());

    // Each control is found by its kind and object name.
    struct Row {
        QWidget* widget;
        const char* caption;
        const char* tooltip;
    };
    // Reads the caption that each kind of widget shows; anything not matched as a button, label,
    // group box or line edit is cast straight to QPlainTextEdit, so only the description box may
    // reach that last line.
    const auto caption = [](QWidget* w) {
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* f = qobject_cast<QGroupBox*>(w)) return f->title();
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    };
    // An empty tooltip in a row means the control must have none; the description row has neither
    // caption nor tooltip of its own.
    const Row controls[] = {
        {Group(front, "optionsGroup"), "Options", ""},
        {Button(front, "loadButton"), "&Load", "Load an exam"},
        {Button(front, "runButton"), "&Run", "Run the loaded exam"},
        {Button(front, "newExamButton"), "&New", "Create a new exam"},
        {Button(front, "editButton"), "&Edit", "Edit and create questions"},
        {Group(front, "editOptionsGroup"), "Edit Options", ""},
        {Label(front, "numQuestionsLabel"), "# of Questions", ""},
        {Box(front, "numQuestionsBox"), "", "Change the number of questions on the exam"},
        {Label(front, "timeLimitLabel"), "Time Limit", ""},
        {Box(front, "timeLimitBox"), "", "Change the time limit of the exam (1 - 300)"},
        {Button(front, "resetButton"), "Re&set", "Reset the options back to their defaults"},
        {Group(front, "currentExamGroup"), "Current Exam", ""},
        {Label(front, "examNameLabel"), "Exam:", ""},
        {Control<PathLabel>(front, "examFileLabel"), "File:", ""},
        {Group(front, "descriptionGroup"), "Exam Description", ""},
        {Label(front, "authorLabel"), "Author:", ""},
        {Label(front, "versionLabel"), "Version:", ""},
        {Label(front, "questionCountLabel"), "Number of Questions:", ""},
        {Label(front, "passLabel"), "Pass:", ""},
        {Label(front, "questionsOnExamLabel"), "Questions On Exam:", ""},
        {Label(front, "timeLabel"), "Time:", ""},
        {Button(front, "historyButton"), "&History", "View previous exam results"},
        {description, "", ""},
    };
    for (const Row& c : controls) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(caption(c.widget), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.widget->toolTip(), QString::fromLatin1(c.tooltip));
        EXPECT_EQ(c.widget->font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(c.widget->font().pointSizeF(), 9.75);
        // Every control in the table is bold except the description box.
        EXPECT_EQ(c.widget->font().bold(), c.widget != description);
    }
    EXPECT_TRUE(description->isReadOnly());
    EXPECT_EQ(description->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Each option label is the buddy of its box, which ties the label to the box that takes focus
    // for it.
    EXPECT_EQ(Label(front, "numQuestionsLabel")->buddy(), Box(front, "numQuestionsBox"));
    EXPECT_EQ(Label(front, "timeLimitLabel")->buddy(), Box(front, "timeLimitBox"));

    // Twips become pixels at 15 to one, inside their frames, below the menu bar.
    EXPECT_EQ(Button(front, "loadButton")->parentWidget(), Group(front, "optionsGroup"));
    // The geometry is relative to the Options frame that holds the button, not to the window.
    EXPECT_EQ(Button(front, "loadButton")->geometry(), QRect(16, 24, 89, 25));
    EXPECT_EQ(Button(front, "historyButton")->parentWidget(), Group(front, "currentExamGroup"));
    EXPECT_EQ(Button(front, "historyButton")->geometry(), QRect(8, 408, 97, 25));
    const QPoint frameTop = Group(front, "currentExamGroup")->mapTo(&front, QPoint(0, 0));
    // The frame's offset inside the window includes the menu bar's height, so the design's top of
    // 16 is measured from below the bar.
    EXPECT_EQ(frameTop, QPoint(152, 16 + Control<QMenuBar>(front, "menuBar")->height()));
    const QPoint boxBottom = description->geometry().bottomRight();
    EXPECT_LE(description->mapTo(&front, QPoint(0, 0)).y() + description->height(), front.height());
    // QRect's bottomRight lies one pixel inside the rectangle, so right minus left plus one gives
    // the width; for example, left 8 and right 288 give 281.
    EXPECT_EQ(boxBottom.x() - description->x() + 1, 281);
    EXPECT_GE(front.height(), frameTop.y() + Group(front, "currentExamGroup")->height());
}

// Checks every menu item's caption and shortcut, the order of the File menu, and that the menu bar
// holds exactly three menus.
TEST_F(MainWindowTest, MenusCarryCaptionsShortcutsAndNoMarks) {
    struct Item {
        QAction* action;
        const char* caption;
        const char* shortcut;
    };
    // An empty shortcut string gives an empty QKeySequence, so those items must carry no shortcut.
    const Item items[] = {
        {Action(front, "loadAction"), "&Load", "Ctrl+L"},
        {Action(front, "runAction"), "&Run", "Ctrl+R"},
        {Action(front, "practiceAction"), "Pr&actice", ""},
        {Action(front, "newExamAction"), "&New", "Ctrl+N"},
        {Action(front, "editAction"), "&Edit", "Ctrl+E"},
        {Action(front, "statisticsAction"), "&Statistics...", ""},
        {Action(front, "exitAction"), "E&xit", "Ctrl+X"},
        {Action(front, "allowShowAnswersAction"), "&Allow \"Show Answers\"", "F2"},
        {Action(front, "showQuestionNumbersAction"), "Show &Question Numbers", "F3"},
        {Action(front, "turnOffClockAction"), "Turn Off &Clock", "F4"},
        {Action(front, "manualAction"), "&Manual", "F1"},
        {Action(front, "aboutAction"), "&About", "Ctrl+A"},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(i.action->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
        // All items start enabled, and the checkable option items start unmarked.
        EXPECT_TRUE(i.action->isEnabled());
        EXPECT_FALSE(i.action->isChecked());
    }
    EXPECT_EQ(Menu(front, "fileMenu")->title(), QStringLiteral("&File"));
    EXPECT_EQ(Menu(front, "optionsMenu")->title(), QStringLiteral("&Options"));
    EXPECT_EQ(Menu(front, "helpMenu")->title(), QStringLiteral("&Help"));
    // The File menu also holds the print, paper answers, import, export and topics items, which
    // the caption table above does not check.
    EXPECT_EQ(Menu(front, "fileMenu")->actions(),
              (QList<QAction*>{
                  Action(front, "loadAction"), Action(front, "runAction"),
                  Action(front, "practiceAction"), Action(front, "newExamAction"),
                  Action(front, "editAction"), Action(front, "printExamAction"),
                  Action(front, "paperAnswersAction"), Action(front, "importQuestionsAction"),
                  Action(front, "exportQuestionsAction"), Action(front, "statisticsAction"),
                  Action(front, "topicsAction"), Action(front, "exitAction")}));
    const QList<QAction*> bar = Control<QMenuBar>(front, "menuBar")->actions();
    // Only the first and last menus are compared by identity; the middle one is the Options menu.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->menu(), Menu(front, "fileMenu"));
    EXPECT_EQ(bar[2]->menu(), Menu(front, "helpMenu"));
}

// The shortcut keys reach the menu items while the buttons are still disabled.
TEST_F(MainWindowTest, ShortcutsWorkWithTheButtonsDisabled) {
    // Window shortcuts are only delivered to the active window, so the window is shown and
    // activated before any key is sent.
    front.show();
    QApplication::setActiveWindow(&front);
    ASSERT_TRUE(front.isActiveWindow());

    // Ctrl+R and Ctrl+E each reach their menu action while the Run and Edit buttons are disabled,
    // and each reports that no exam is loaded.
    QTest::keyClick(&front, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&front, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(platform.MessageLines(), QStringList({QStringLiteral("No Exam: No exam loaded"),
                                                    QStringLiteral("No Exam: No exam loaded")}));

    // F2, F3 and F4 each flip one option mark; only the question numbers mark changes
    // showsNumbers.
    QTest::keyClick(&front, Qt::Key_F2);
    QTest::keyClick(&front, Qt::Key_F3);
    QTest::keyClick(&front, Qt::Key_F4);
    EXPECT_TRUE(Action(front, "allowShowAnswersAction")->isChecked());
    EXPECT_TRUE(Action(front, "showQuestionNumbersAction")->isChecked());
    EXPECT_TRUE(Action(front, "turnOffClockAction")->isChecked());
    EXPECT_TRUE(front.showsNumbers());

    // F1 opens the manual, which needs a program folder from the platform; the window is then
    // deleted and the main window reactivated so the next keys reach it.
    platform.folder = QStringLiteral(QUANDREL_BINARY_DIR "/src");
    QTest::keyClick(&front, Qt::Key_F1);
    ASSERT_NE(ChildWindow<ManualWindow>(front), nullptr);
    delete ChildWindow<ManualWindow>(front);
    QApplication::setActiveWindow(&front);

    // Ctrl+L and Ctrl+N both open a file dialog, so two filters are recorded; with both dialogs
    // cancelled, no file is taken and the only messages are the two from earlier.
    platform.CancelDialog();
    QTest::keyClick(&front, Qt::Key_L, Qt::ControlModifier);
    platform.CancelDialog();
    QTest::keyClick(&front, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(platform.files.empty());
    EXPECT_EQ(platform.dialogFilters.size(), 2u);
    EXPECT_EQ(platform.messages.size(), 2u);

    // Ctrl+X triggers Exit, which hides the main window.
    QTest::keyClick(&front, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(front.isVisible());
}

// In a text box Ctrl+A selects all and Ctrl+X cuts, as on every desktop, the
// read-only description too; elsewhere they stay About and Exit. Ctrl+Q exits
// as well. The keys go the way a window system sends them, to the window.
TEST_F(MainWindowTest, TextBoxesKeepTheirKeysAndTheMenuHasTheRest) {
    // Loads an exam so the number box holds "10" and the description box holds text to select and
    // cut.
    Load(ExamFile(QStringLiteral("nets.dat"), QStringLiteral("Nets"), 12));
    front.show();
    QApplication::setActiveWindow(&front);
    // Focuses the widget, then sends the key to the window handle rather than the widget, so Qt
    // routes it the way a window system event is routed, through focus and shortcut handling.
    const auto press = [this](QWidget* focus, Qt::Key key) {
        focus->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(front.windowHandle(), key, Qt::ControlModifier);
    };
    // Reports whether an About window was opened, deletes any that was, and reactivates the main
    // window so the next press reaches it.
    const auto aboutOpened = [this] {
        const bool opened = front.findChild<AboutWindow*>() != nullptr;
        delete front.findChild<AboutWindow*>();
        QApplication::setActiveWindow(&front);
        return opened;
    };

    QLineEdit* questions = Box(front, "numQuestionsBox");
    ASSERT_EQ(questions->text(), QStringLiteral("10"));
    // Clears any selection left by the load, so a selection afterwards can only come from Ctrl+A.
    questions->deselect();
    press(questions, Qt::Key_A);
    EXPECT_EQ(questions->selectedText(), QStringLiteral("10"));
    EXPECT_FALSE(aboutOpened());
    // Cutting the full selection empties the box; the window is still visible, so Exit did not
    // fire.
    press(questions, Qt::Key_X);
    EXPECT_EQ(questions->text(), QString());
    EXPECT_TRUE(front.isVisible());

    QPlainTextEdit* description = DescriptionBox(front);
    press(description, Qt::Key_A);
    // QTextCursor::selectedText separates blocks with U+2029 rather than a newline, which is why
    // the selection reads that way.
    EXPECT_EQ(description->textCursor().selectedText(), QStringLiteral("Line one\u2029Line two"));
    EXPECT_FALSE(aboutOpened());
    // The description is read-only, so Ctrl+X leaves its text whole, and the text still shows LF
    // where the stored header has CRLF.
    press(description, Qt::Key_X);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Line one\nLine two"));
    EXPECT_TRUE(front.isVisible());

    EXPECT_EQ(Action(front, "exitAction")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+X")),
                                   QKeySequence(QStringLiteral("Ctrl+Q"))}));
    // Each pass shows the window again because the exit key of the pass before hid it; on a
    // button, Ctrl+A opens About and the exit key closes the window.
    for (const Qt::Key exit : {Qt::Key_X, Qt::Key_Q}) {
        SCOPED_TRACE(exit == Qt::Key_X ? "Ctrl+X" : "Ctrl+Q");
        front.show();
        QApplication::setActiveWindow(&front);
        press(Button(front, "loadButton"), Qt::Key_A);
        EXPECT_TRUE(aboutOpened());
        press(Button(front, "loadButton"), exit);
        EXPECT_FALSE(front.isVisible());
    }
}

// Triggering a checkable action flips only its own mark, and toggling the marks never shows a
// message.
TEST_F(MainWindowTest, OptionMarksToggleFromTheMenu) {
    QAction* showAnswers = Action(front, "allowShowAnswersAction");
    QAction* clockOff = Action(front, "turnOffClockAction");
    QAction* numbers = Action(front, "showQuestionNumbersAction");
    showAnswers->trigger();
    clockOff->trigger();
    EXPECT_TRUE(showAnswers->isChecked());
    EXPECT_TRUE(clockOff->isChecked());
    showAnswers->trigger();
    EXPECT_FALSE(showAnswers->isChecked());
    EXPECT_TRUE(clockOff->isChecked());

    numbers->trigger();
    EXPECT_TRUE(numbers->isChecked());
    EXPECT_TRUE(front.showsNumbers());
    numbers->trigger();
    EXPECT_FALSE(numbers->isChecked());
    EXPECT_FALSE(front.showsNumbers());
    EXPECT_TRUE(platform.messages.empty());
}

// Loading a file fills the summary from its header, enables Run and Edit, and shows the run
// options frame.
TEST_F(MainWindowTest, LoadShowsTheSummaryAndEnablesTheExamCommands) {
    const QString path = ExamFile(QStringLiteral("nets.dat"), QStringLiteral("Nets"), 24);
    Load(path);
    EXPECT_TRUE(platform.messages.empty());
    // One dialog was opened, with its filter given as pipe-separated name and pattern pairs.
    EXPECT_EQ(platform.dialogFilters,
              std::vector<QString>{QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*")});
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, path);
    EXPECT_EQ(workspace.exam()->folder(), dir.Folder());
    // last() is the index of the final question, so 24 questions give 23.
    EXPECT_EQ(workspace.exam()->last(), 23);
    // The summary adds a percent sign to the pass mark and " mins" to the time, and the two run
    // option boxes take the header's questions on exam and time limit.
    EXPECT_EQ(Summary(),
              (QStringList{QStringLiteral("Exam: Nets"), QStringLiteral("File: ") + path,
                           QStringLiteral("Author: Ann"), QStringLiteral("Version: 2.1"),
                           QStringLiteral("Number of Questions : 24"), QStringLiteral("Pass: 70%"),
                           QStringLiteral("Questions on Exam: 10"), QStringLiteral("Time: 30 mins"),
                           QStringLiteral("Line one\nLine two"), QStringLiteral("10"),
                           QStringLiteral("30")}));
    EXPECT_TRUE(Button(front, "runButton")->isEnabled());
    EXPECT_TRUE(Button(front, "editButton")->isEnabled());
    EXPECT_FALSE(Group(front, "editOptionsGroup")->isHidden());

    // A second exam replaces every question and header string.
    Load(ExamFile(QStringLiteral("small.dat"), QStringLiteral("Small"), 3));
    EXPECT_EQ(workspace.exam()->last(), 2);
    EXPECT_EQ(workspace.exam()->questions.size(), 3u);
    EXPECT_EQ(Label(front, "examNameLabel")->text(), QStringLiteral("Exam: Small"));
    EXPECT_EQ(Label(front, "questionCountLabel")->text(),
              QStringLiteral("Number of Questions : 3"));
}

// A file with only a header reports one question, because it has a single question slot, but Run
// refuses it as having none.
TEST_F(MainWindowTest, HeaderOnlyFileLoadsOneQuestionThatCannotRun) {
    Load(dir.WriteExam(QStringLiteral("h.dat"), Header(QStringLiteral("Empty")), {}));
    EXPECT_EQ(Label(front, "questionCountLabel")->text(),
              QStringLiteral("Number of Questions : 1"));
    // The number is set to 1 so the count check passes and the no-questions check is what refuses
    // the run.
    Box(front, "numQuestionsBox")->setText(QStringLiteral("1"));
    Button(front, "runButton")->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral(
                  "No Questions: This exam has no questions. Go to Edit to add questions.")});
}

// A refused file leaves the exam loaded before in place, its path included, so
// that a later save cannot write those questions into the refused file.
TEST_F(MainWindowTest, RefusedFilesLeaveTheLoadedExamAndItsPath) {
    const QString good = ExamFile(QStringLiteral("good.dat"), QStringLiteral("Good"), 4);
    Load(good);
    // Takes a snapshot of the summary to compare against after each refused file.
    const QStringList summary = Summary();

    struct Refused {
        QString path;
        QString title;
    };
    // The empty file and the one of three records plus 100 bytes are refused as Bad File; the
    // missing and the very large files give File Error, whose text names the path.
    const Refused cases[] = {
        {dir.WriteBytes(QStringLiteral("empty.dat"), {}), QStringLiteral("Bad File")},
        {dir.WriteSized(QStringLiteral("odd.dat"), exam::ExamRecord::kSize * 3 + 100),
         QStringLiteral("Bad File")},
        {dir.Path(QStringLiteral("missing.dat")), QStringLiteral("File Error")},
        {dir.WriteSized(QStringLiteral("huge.dat"), 3637LL * 32770), QStringLiteral("File Error")},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clears the messages so each case is checked against its own message only.
        platform.Clear();
        Load(c.path);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, c.title);
        EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
        if (c.title == QStringLiteral("Bad File")) {
            EXPECT_EQ(platform.messages[0].text, QStringLiteral("This file is empty or corrupted"));
        } else {
            EXPECT_TRUE(platform.messages[0].text.contains(c.path))
                << platform.messages[0].text.toStdString();
        }
        ASSERT_TRUE(workspace.exam());
        EXPECT_EQ(workspace.exam()->file, good);
        EXPECT_EQ(workspace.exam()->folder(), dir.Folder());
        EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Good"));
        EXPECT_EQ(workspace.exam()->last(), 3);
        EXPECT_EQ(Summary(), summary);
    }
    // The message for the large file, the last case, must contain 32769.
    EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("32769")));

    // Questions saved afterwards go to the exam still loaded.
    ASSERT_TRUE(exam::store::saveQuestions(*workspace.exam()).ok());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("empty.dat")).size(), 0);
}

// A refusal with no exam loaded shows its message and changes none of the start state.
TEST_F(MainWindowTest, RefusalBeforeAnyExamKeepsTheStartState) {
    Load(dir.WriteBytes(QStringLiteral("empty.dat"), {}));
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("Bad File: This file is empty or corrupted")});
    EXPECT_FALSE(workspace.exam().has_value());
    EXPECT_EQ(Label(front, "examNameLabel")->text(), QStringLiteral("Exam:"));
    EXPECT_FALSE(Button(front, "runButton")->isEnabled());
    EXPECT_TRUE(Group(front, "editOptionsGroup")->isHidden());
}

// A cancelled Load or New dialog is silent and opens nothing, while a path made only of spaces,
// passed straight to tryLoadExam, is refused with No File.
TEST_F(MainWindowTest, CancelIsSilentAndBlankPathIsRefused) {
    platform.CancelDialog();
    Button(front, "loadButton")->click();
    platform.CancelDialog();
    Button(front, "newExamButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(workspace.exam().has_value());
    EXPECT_EQ(ChildWindow<ExamPropertiesWindow>(front), nullptr);

    EXPECT_FALSE(front.tryLoadExam(QStringLiteral("   "), QString()));
    EXPECT_EQ(platform.MessageLines(), QStringList{QStringLiteral("No File: No file selected")});
    EXPECT_FALSE(workspace.exam().has_value());
}

// The pass label shows the design's caption when a pass mark is no number above 0,
// never the mark of the exam loaded before.
TEST_F(MainWindowTest, PassMarkThatIsNoNumberShowsTheDesignCaption) {
    // The first load sets 70 so that a stale mark would show; each pass after it must reset the
    // label to the bare caption.
    Load(ExamFile(QStringLiteral("a.dat"), QStringLiteral("A"), 3, QStringLiteral("70")));
    EXPECT_EQ(Label(front, "passLabel")->text(), QStringLiteral("Pass: 70%"));
    for (const char* pass : {"0", "abc"}) {
        Load(ExamFile(QStringLiteral("b.dat"), QStringLiteral("B"), 3, QString::fromLatin1(pass)));
        EXPECT_EQ(Label(front, "passLabel")->text(), QStringLiteral("Pass:")) << pass;
    }
}

// Long values still read whole on the summary labels; a path too long for the
// file label's two lines gives up its middle, never its file name.
TEST_F(MainWindowTest, SummaryShowsLongValuesWhole) {
    // The path is long enough to need more than the two lines the file label can show.
    const QString path = QStringLiteral(
        "/home/someone/Documents/Exams/a rather long folder name/with/more/folders/in/it/"
        "networking-fundamentals.dat");
    // The most questions an exam holds.
    workspace.open(MakeExam(QString(),
                            {.name = QStringLiteral("Networking Fundamentals and Routing"),
                             .author = QStringLiteral("The Quandrel Project"),
                             .pass = QStringLiteral("99.5"),
                             .questionsOnExam = QStringLiteral("100"),
                             .timeLimit = QStringLiteral("300")},
                            std::vector<exam::ExamRecord>(exam::store::kMaxQuestions), path));
    front.showExamSummary();
    for (QLabel* label :
         {Label(front, "examNameLabel"), Label(front, "authorLabel"), Label(front, "versionLabel"),
          Label(front, "questionCountLabel"), Label(front, "passLabel"),
          Label(front, "questionsOnExamLabel"), Label(front, "timeLabel")}) {
        SCOPED_TRACE(label->text().toStdString());
        // Each label's text, measured in the label's own font, must fit within its width.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }

    PathLabel* file = Control<PathLabel>(front, "examFileLabel");
    EXPECT_EQ(file->text(), QStringLiteral("File: ") + path);
    // text() keeps the full path, while shownText() is what the label draws: the start and the
    // file name survive, and the middle is replaced by U+2026.
    const QString shown = file->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("File: /home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/networking-fundamentals.dat")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // Integer division gives the whole lines that fit; for example, a height of 34 with a line
    // spacing of 16 gives 2.
    const int room = file->height() / file->fontMetrics().lineSpacing();
    EXPECT_GT(file->linesNeeded(file->text()), room);
    EXPECT_EQ(file->linesNeeded(shown), room);

    // A short path afterwards is shown whole, with no ellipsis left over from the long one.
    workspace.open(
        MakeExam(QString(), {.name = QStringLiteral("A")}, {}, QStringLiteral("/tmp/a.dat")));
    front.showExamSummary();
    EXPECT_EQ(file->shownText(), QStringLiteral("File: /tmp/a.dat"));
}

// Reset puts the boxes back to the header's questions on exam and time limit, 10 and 30, after
// they were edited.
TEST_F(MainWindowTest, ResetRestoresTheExamsRunOptions) {
    Load(ExamFile(QStringLiteral("a.dat"), QStringLiteral("A"), 3));
    Box(front, "numQuestionsBox")->setText(QStringLiteral("2"));
    Box(front, "timeLimitBox")->setText(QStringLiteral("5"));
    Button(front, "resetButton")->click();
    EXPECT_EQ(Box(front, "numQuestionsBox")->text(), QStringLiteral("10"));
    EXPECT_EQ(Box(front, "timeLimitBox")->text(), QStringLiteral("30"));
}

// Typing stops at five characters; the summary may put a longer stored value there.
TEST_F(MainWindowTest, RunOptionBoxesLimitTypingOnly) {
    // The options frame starts hidden with no exam, so it is shown before typing; of the seven
    // digits typed, only five are kept.
    QLineEdit* number = Box(front, "numQuestionsBox");
    Group(front, "editOptionsGroup")->show();
    QTest::keyClicks(number, QStringLiteral("1234567"));
    EXPECT_EQ(number->text(), QStringLiteral("12345"));

    // The summary writes the seven-character stored value past the limit; Backspace still shortens
    // it, but typing stays blocked while six characters remain.
    workspace.open(MakeExam(dir.Folder(), {.questionsOnExam = QStringLiteral("1234567")}));
    front.showExamSummary();
    EXPECT_EQ(number->text(), QStringLiteral("1234567"));
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), QStringLiteral("123456"));
    QTest::keyClicks(number, QStringLiteral("9"));
    EXPECT_EQ(number->text(), QStringLiteral("123456"));
}

// With no exam loaded, Run, Edit, Print and History each show one message, and every message has
// only an OK button.
TEST_F(MainWindowTest, CommandsWithNoExamLoaded) {
    Action(front, "runAction")->trigger();
    Action(front, "editAction")->trigger();
    Action(front, "printExamAction")->trigger();
    Button(front, "historyButton")->click();
    EXPECT_EQ(
        platform.MessageLines(),
        (QStringList{QStringLiteral("No Exam: No exam loaded"),
                     QStringLiteral("No Exam: No exam loaded"),
                     QStringLiteral("No Exam: No exam loaded"),
                     QStringLiteral("No Exam Loaded: No Exam is loaded to view it's history")}));
    for (const auto& m : platform.messages) EXPECT_EQ(m.buttons, Platform::Buttons::OK);
}

TEST_F(MainWindowTest, PrintExamPrintsTheLoadedExamAsAPaperTest) {
    EXPECT_EQ(Action(front, "printExamAction")->text(), "&Print Exam...");
    EXPECT_TRUE(Action(front, "printExamAction")->isEnabled());
    // Uses one question of each kind (multiple choice, multiple answer, fill-in and true/false) so
    // that both pages show every layout.
    const std::vector<exam::ExamRecord> questions = {
        MakeQuestion({.type = "MC",
                      .text = "Pick B",
                      .key = "B",
                      .fill = "B",
                      .choices = {"one", "two", "three"}}),
        MakeQuestion({.type = "MA",
                      .text = "Pick A and C",
                      .key = "AC",
                      .fill = "AC",
                      .choices = {"alpha", "beta", "gamma"}}),
        MakeQuestion({.type = "FL", .text = "Capital of France?", .key = "Paris", .fill = "Paris"}),
        MakeQuestion({.type = "TF", .text = "Water is wet", .key = "T", .fill = "T"})};
    Load(dir.WriteExam("four.dat", Header("Four Kinds"), questions));

    // Scripts the platform to print to a PDF at that path; the print dialog must have the main
    // window as its parent.
    platform.PrintToPdf(dir.Path("four.pdf"));
    Action(front, "printExamAction")->trigger();
    EXPECT_EQ(platform.lastParent, &front);
    const QStringList pages = PdfPages(dir.Path("four.pdf"));
    // Page one holds the questions and page two the answer key, where the key "AC" is printed as
    // "A, C" and "T" is printed as "True".
    ASSERT_EQ(pages.size(), 2);
    for (const char* line : {"Four Kinds", "Author: Ann", "Pass mark: 70%", "Time: 30 minutes",
                             "1. Pick B", "C. three", "2. Pick A and C", "3. Capital of France?",
                             "Answer: ___", "4. Water is wet", "True", "False"}) {
        EXPECT_TRUE(pages[0].contains(QLatin1String(line))) << line;
    }
    for (const char* line : {"Answer Key", "1. B", "2. A, C", "3. Paris", "4. True"}) {
        EXPECT_TRUE(pages[1].contains(QLatin1String(line))) << line;
    }
    EXPECT_TRUE(platform.messages.empty());

    // A cancelled print records no print and shows no message.
    platform.CancelPrint();
    Action(front, "printExamAction")->trigger();
    EXPECT_TRUE(platform.prints.empty());
    EXPECT_TRUE(platform.messages.empty());

    // The dialog offers the exam's name as one whole file name.
    Load(dir.WriteExam("odd.dat", Header("Networking 2.0: a/b?"), questions));
    platform.CancelPrint();
    Action(front, "printExamAction")->trigger();
    // ".", ":", "/" and "?" each become "_" while spaces stay, so "Networking 2.0: a/b?" is
    // offered as "Networking 2_0_ a_b_".
    EXPECT_EQ(platform.printDocNames,
              (QStringList{"Four Kinds", "Four Kinds", "Networking 2_0_ a_b_"}));
}

// A name of blanks is stored, but reads back empty: the exam counts as not loaded.
TEST_F(MainWindowTest, BlankExamNameAnswersAsNoExam) {
    // Run, Edit and History each refuse the exam with the blank name, so exactly three messages
    // appear.
    Load(ExamFile(QStringLiteral("a.dat"), QStringLiteral("   "), 3));
    Button(front, "runButton")->click();
    Button(front, "editButton")->click();
    Button(front, "historyButton")->click();
    EXPECT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("No Exam"));
}

// One row of the run checks: the questions in the file, the two box texts typed, the message
// expected and which box should have focus.
struct RunCase {
    const char* label;
    int questions;  // question records in the exam file
    const char* number;
    const char* time;
    const char* message;  // "title: text", or "" when the run may start
    int focus;            // 0 none, 1 number box, 2 time box
};

// Lets gtest name a failing parameter by its label instead of dumping its bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }

// The expected messages are written as "title: text", the form in which MessageLines reports them.
const char kBadNumber[] =
    "Invalid number of questions: Invalid number of questions. Must be equal or lesser then the "
    "number of questiosn on the exam";
const char kBadTime[] =
    "Invalid time limit: Invalid time limit. Time cannot be less then 1 minute or more then 300 (5 "
    "hours)";
const char kNoQuestions[] =
    "No Questions: This exam has no questions. Go to Edit to add questions.";

// Runs the fixture once for each row of the table below.
class RunChecks : public MainWindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunChecks, RefuseWithTheirMessageAndFocus) {
    const RunCase c = GetParam();
    Load(ExamFile(QStringLiteral("e.dat"), QStringLiteral("E"), c.questions));
    ASSERT_TRUE(platform.messages.empty());
    Box(front, "numQuestionsBox")->setText(QString::fromLatin1(c.number));
    Box(front, "timeLimitBox")->setText(QString::fromLatin1(c.time));
    Button(front, "runButton")->click();
    // An empty message in a row means the run starts without any message.
    const QStringList expected =
        *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
    EXPECT_EQ(platform.MessageLines(), expected);
    for (const auto& m : platform.messages) EXPECT_EQ(m.buttons, Platform::Buttons::OK);
    // Focus 0 means the row expects no particular focus, so no focus check is made.
    QWidget* focus = c.focus == 1   ? Box(front, "numQuestionsBox")
                     : c.focus == 2 ? static_cast<QWidget*>(Box(front, "timeLimitBox"))
                                    : nullptr;
    if (focus) {
        EXPECT_EQ(front.focusWidget(), focus);
    }
}

// Read from the rows: a number with a leading whole part is taken ("12abc", "2.5" and "5   " pass)
// while 0, 0.5, blank, letters and more than the count are refused; time must lie from 1 to 300;
// the number is checked before the time, and both are checked before the one-question file is
// refused as having no questions.
INSTANTIATE_TEST_SUITE_P(
    Table, RunChecks,
    ::testing::Values(RunCase{"number 0", 12, "0", "30", kBadNumber, 1},
                      RunCase{"number blank", 12, "", "30", kBadNumber, 1},
                      RunCase{"number letters", 12, "abc", "30", kBadNumber, 1},
                      RunCase{"number 12abc", 12, "12abc", "30", "", 0},
                      RunCase{"number equal to count", 12, "12", "30", "", 0},
                      RunCase{"number one more", 12, "13", "30", kBadNumber, 1},
                      RunCase{"number 2.5", 3, "2.5", "30", "", 0},
                      RunCase{"number 0.5", 12, "0.5", "30", kBadNumber, 1},
                      RunCase{"number trailing blanks", 12, "5   ", "30", "", 0},
                      RunCase{"time 300", 12, "5", "300", "", 0},
                      RunCase{"time 301", 12, "5", "301", kBadTime, 2},
                      RunCase{"time 0.5", 12, "5", "0.5", kBadTime, 2},
                      RunCase{"time blank", 12, "5", "", kBadTime, 2},
                      RunCase{"time leading blank", 12, "5", " 45", "", 0},
                      RunCase{"number before time", 12, "13", "301", kBadNumber, 1},
                      RunCase{"one question exam", 1, "1", "30", kNoQuestions, 0},
                      RunCase{"number before no questions", 1, "2", "30", kBadNumber, 1},
                      RunCase{"time before no questions", 1, "1", "0", kBadTime, 2}));

// The load step hides the window behind the splash, which shows it when it goes.
TEST_F(MainWindowTest, LoadStepShowsTheSplashFirst) {
    // showSplash hides the shown window; when the splash's timer fires, the window comes back and
    // the splash hides, and FlushDeletes processes any deferred deletes.
    front.show();
    front.showSplash();
    EXPECT_FALSE(front.isVisible());
    EXPECT_FALSE(workspace.exam().has_value());
    SplashWindow* splash = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<SplashWindow*>(w); s && s->isVisible()) splash = s;
    }
    ASSERT_NE(splash, nullptr);
    splash->onTimeout();
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(splash->isVisible());
    FlushDeletes();
}

// An exam named at start that cannot be loaded is told over the main window,
// as a failed Load is, and the window is there once the message is read; one
// that loads waits for the splash.
TEST_F(MainWindowTest, AFailedOpenAtStartIsToldOverTheMainWindow) {
    // Reports whether any splash window is still visible among the top-level widgets.
    const auto splashShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<SplashWindow*>(w) && w->isVisible()) return true;
        }
        return false;
    };
    const QString missing = dir.Path(QStringLiteral("missing.dat"));
    // A failed load while the splash is up shows File Error over the main window, shows that
    // window and removes the splash.
    front.showSplash();
    EXPECT_FALSE(front.tryLoadExam(missing, QStringLiteral("missing.dat")));
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(platform.messages[0].text.contains(missing));
    EXPECT_EQ(platform.lastParent, &front);
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(splashShown());
    FlushDeletes();

    // A second window on the same workspace and platform loads successfully and stays hidden until
    // its splash times out.
    MainWindow second(workspace, platform);
    second.showSplash();
    EXPECT_TRUE(second.tryLoadExam(ExamFile(QStringLiteral("nets.dat"), QStringLiteral("Nets"), 3),
                                   QStringLiteral("nets.dat")));
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(splashShown());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<SplashWindow*>(w); s && s->isVisible()) s->onTimeout();
    }
    EXPECT_TRUE(second.isVisible());
    FlushDeletes();
}

// About opens as an application-modal child of the main window, and its OK button closes it; it is
// gone once deferred deletes run.
TEST_F(MainWindowTest, AboutOpensModally) {
    Action(front, "aboutAction")->trigger();
    auto* about = front.findChild<AboutWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    Control<QPushButton>(about, "okButton")->click();
    FlushDeletes();
    EXPECT_EQ(front.findChild<AboutWindow*>(), nullptr);
}

// The program's folder and "/help/help.htm", joined as they are; the manual
// window reads the path cleaned, so a program in the root folder, whose name
// ends in its separator, still finds its manual.
TEST_F(MainWindowTest, ManualIsTheHelpPageBesideTheProgram) {
    // Each manual path is the folder with "/help/help.htm" joined as is, even after a backslash
    // folder or the root "/".
    const struct {
        const char* folder;
        const char* manual;
    } cases[] = {
        {"C:\\Prog\\Exams", "C:\\Prog\\Exams/help/help.htm"},
        {"/", "//help/help.htm"},
        {"/opt/quandrel", "/opt/quandrel/help/help.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ManualWindow::manualFile(QString::fromLatin1(c.folder)),
                  QString::fromLatin1(c.manual));
    }
}

// QPointer becomes null once its window is deleted, and WA_DeleteOnClose makes closing delete it,
// so a null pointer shows that Exit closed the properties window.
TEST_F(MainWindowTest, ExitClosesThePropertiesWindowAndTheMainWindow) {
    front.show();
    Load(ExamFile(QStringLiteral("a.dat"), QStringLiteral("A"), 3));
    ASSERT_TRUE(workspace.exam());
    QPointer<ExamPropertiesWindow> properties =
        new ExamPropertiesWindow(workspace, platform, front, &front);
    properties->setAttribute(Qt::WA_DeleteOnClose);
    Action(front, "exitAction")->trigger();
    FlushDeletes();
    EXPECT_TRUE(properties.isNull());
    EXPECT_FALSE(front.isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

// --- New -------------------------------------------------------------------

class NewExam : public MainWindowTest {
  protected:
    // Scripts the chosen path, clicks New and returns the properties window that opened, or null
    // if none did.
    ExamPropertiesWindow* StartNew(const QString& path) {
        platform.ChooseFile(path);
        Button(front, "newExamButton")->click();
        return ChildWindow<ExamPropertiesWindow>(front);
    }
    // Later checks depend on these fixed values, such as "Routing", "20" and "All about routes".
    static void Fill(ExamPropertiesWindow* h) {
        Control<QLineEdit>(h, "examNameBox")->setText(QStringLiteral("Routing"));
        Control<QLineEdit>(h, "authorBox")->setText(QStringLiteral("Bo"));
        Control<QLineEdit>(h, "versionBox")->setText(QStringLiteral("1"));
        Control<QPlainTextEdit>(h, "descriptionBox")
            ->setPlainText(QStringLiteral("All about routes"));
        Control<QLineEdit>(h, "passBox")->setText(QStringLiteral("80"));
        Control<QLineEdit>(h, "questionCountBox")->setText(QStringLiteral("5"));
        Control<QLineEdit>(h, "timeLimitBox")->setText(QStringLiteral("20"));
    }
};

// Saving the properties of a new exam writes a header and one empty question record, then loads
// the new exam as the current one.
TEST_F(NewExam, SavedPropertiesMakeAFileOfTwoRecords) {
    const QString path = dir.Path(QStringLiteral("new.dat"));
    ExamPropertiesWindow* h = StartNew(path);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Control<QPushButton>(h, "saveButton")->text(), QStringLiteral("Save"));
    // Close is disabled while starting a new exam, so Save or the frame are the only ways out.
    EXPECT_FALSE(Control<QPushButton>(h, "closeButton")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(h, "examNameBox")->text(), QString());
    EXPECT_FALSE(QFile::exists(path)) << "nothing is created before the save";
    EXPECT_EQ(platform.dialogFilters.size(), 1u);

    Fill(h);
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(h->isVisible());

    const QByteArray bytes = dir.ReadBytes(QStringLiteral("new.dat"));
    // The file is the header plus one question record of all zero bytes.
    ASSERT_EQ(bytes.size(), 2 * exam::ExamRecord::kSize);
    EXPECT_EQ(bytes.mid(exam::ExamRecord::kSize), QByteArray(exam::ExamRecord::kSize, '\0'));
    exam::ExamRecord header;
    // Copies the first record's bytes into an ExamRecord so its fields can be read back.
    std::copy(bytes.begin(), bytes.begin() + exam::ExamRecord::kSize, header.bytes().begin());
    EXPECT_EQ(header.trimmed(exam::header::kName), QStringLiteral("Routing"));
    EXPECT_EQ(header.trimmed(exam::header::kTimeLimit), QStringLiteral("20"));

    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, path);
    EXPECT_EQ(workspace.exam()->folder(), dir.Folder());
    // The workspace holds the single empty question, so last() is 0 and the count shown is 1.
    EXPECT_EQ(workspace.exam()->last(), 0);
    EXPECT_EQ(workspace.exam()->questions.size(), 1u);
    EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Routing"));
    EXPECT_EQ(Summary(),
              (QStringList{QStringLiteral("Exam: Routing"), QStringLiteral("File: ") + path,
                           QStringLiteral("Author: Bo"), QStringLiteral("Version: 1"),
                           QStringLiteral("Number of Questions : 1"), QStringLiteral("Pass: 80%"),
                           QStringLiteral("Questions on Exam: 5"), QStringLiteral("Time: 20 mins"),
                           QStringLiteral("All about routes"), QStringLiteral("5"),
                           QStringLiteral("20")}));
    EXPECT_TRUE(Button(front, "runButton")->isEnabled());
    EXPECT_TRUE(Button(front, "editButton")->isEnabled());
    EXPECT_FALSE(Group(front, "editOptionsGroup")->isHidden());
    // The properties window is deleted once deferred deletes are processed.
    FlushDeletes();
    EXPECT_EQ(ChildWindow<ExamPropertiesWindow>(front), nullptr);

    // The new exam loads back as the same exam.
    exam::Exam reloaded;
    // Loading the file through the store gives back the same header and question count.
    ASSERT_TRUE(exam::store::load(path, reloaded).ok());
    EXPECT_EQ(reloaded.header().description, QStringLiteral("All about routes"));
    EXPECT_EQ(reloaded.last(), 0);
}

// A new exam starts empty even when an exam was loaded: its questions do not
// follow into the new file.
TEST_F(NewExam, AfterALoadedExamStartsEmpty) {
    Load(ExamFile(QStringLiteral("old.dat"), QStringLiteral("Old"), 5));
    ExamPropertiesWindow* h = StartNew(dir.Path(QStringLiteral("new.dat")));
    ASSERT_NE(h, nullptr);
    Fill(h);
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->last(), 0);
    ASSERT_EQ(workspace.exam()->questions.size(), 1u);
    // The only question is a default ExamRecord, not one carried over from the old exam.
    EXPECT_EQ(workspace.exam()->questions[0], exam::ExamRecord());
    const QByteArray bytes = dir.ReadBytes(QStringLiteral("new.dat"));
    ASSERT_EQ(bytes.size(), 2 * exam::ExamRecord::kSize);
    EXPECT_EQ(bytes.mid(exam::ExamRecord::kSize), QByteArray(exam::ExamRecord::kSize, '\0'));
    EXPECT_EQ(Label(front, "questionCountLabel")->text(),
              QStringLiteral("Number of Questions : 1"));
}

// Leaving the properties window by its frame stops New: no file, no change.
TEST_F(NewExam, ClosedWithoutSavingStopsAndChangesNothing) {
    const QString old = ExamFile(QStringLiteral("old.dat"), QStringLiteral("Old"), 5);
    Load(old);
    const QStringList summary = Summary();
    const QString path = dir.Path(QStringLiteral("new.dat"));
    ExamPropertiesWindow* h = StartNew(path);
    ASSERT_NE(h, nullptr);
    Fill(h);
    // Closing by the frame instead of Save must write nothing and keep the old exam and its
    // summary as they were.
    h->close();
    FlushDeletes();
    EXPECT_EQ(ChildWindow<ExamPropertiesWindow>(front), nullptr);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(workspace.exam());
    const exam::Exam& loaded = *workspace.exam();
    EXPECT_EQ(loaded.file, old);
    EXPECT_EQ(loaded.header().name, QStringLiteral("Old"));
    EXPECT_EQ(loaded.header().description, QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(loaded.last(), 4);
    ASSERT_EQ(loaded.questions.size(), 5u);
    EXPECT_EQ(loaded.questions[4].trimmed(exam::ExamField::QText), QStringLiteral("question 4"));
    EXPECT_EQ(Summary(), summary);

    // The same with no exam loaded: the start state stays.
    ScriptedPlatform p;
    workspace::ExamWorkspace startWorkspace;
    MainWindow start(startWorkspace, p);
    p.ChooseFile(path);
    Button(start, "newExamButton")->click();
    ASSERT_NE(ChildWindow<ExamPropertiesWindow>(start), nullptr);
    ChildWindow<ExamPropertiesWindow>(start)->close();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(Button(start, "runButton")->isEnabled());
    EXPECT_TRUE(Group(start, "editOptionsGroup")->isHidden());
    EXPECT_EQ(Label(start, "examNameLabel")->text(), QStringLiteral("Exam:"));
    EXPECT_FALSE(startWorkspace.exam().has_value());
    FlushDeletes();
}

// New over an existing exam shows its header; records beyond those written stay.
TEST_F(NewExam, OverAnExistingFileKeepsItsLaterRecords) {
    // The chosen file already holds a header and 10 questions, 11 records in all; the properties
    // window shows its header, with the description's CRLF shown as LF.
    const QString path = ExamFile(QStringLiteral("full.dat"), QStringLiteral("Full"), 10);
    ExamPropertiesWindow* h = StartNew(path);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Control<QLineEdit>(h, "examNameBox")->text(), QStringLiteral("Full"));
    EXPECT_EQ(Control<QPlainTextEdit>(h, "descriptionBox")->toPlainText(),
              QStringLiteral("Line one\nLine two"));
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    // After the save the file still holds 11 records, and the record after the header is all zero
    // bytes.
    EXPECT_EQ(QFile(path).size(), 11 * exam::ExamRecord::kSize);
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("full.dat"))
                  .mid(exam::ExamRecord::kSize, exam::ExamRecord::kSize),
              QByteArray(exam::ExamRecord::kSize, '\0'));
    FlushDeletes();
}

// A header that cannot be written: the message names the file, the window stays
// with what was typed, and leaving it stops New.
TEST_F(NewExam, WriteFailureKeepsTheWindowAndStopsWhenLeft) {
    // The folder does not exist, so the header cannot be written.
    const QString path = dir.Path(QStringLiteral("no such folder/new.dat"));
    ExamPropertiesWindow* h = StartNew(path);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(platform.messages.empty());
    Fill(h);
    Control<QPushButton>(h, "saveButton")->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("no such folder")));
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(Control<QLineEdit>(h, "examNameBox")->text(), QStringLiteral("Routing"));
    EXPECT_FALSE(Button(front, "runButton")->isEnabled());

    // Leaving the window after the failed save loads nothing and keeps the start state.
    h->close();
    FlushDeletes();
    EXPECT_FALSE(workspace.exam().has_value());
    EXPECT_FALSE(Button(front, "runButton")->isEnabled());
    EXPECT_EQ(Label(front, "examNameLabel")->text(), QStringLiteral("Exam:"));
}

}  // namespace
