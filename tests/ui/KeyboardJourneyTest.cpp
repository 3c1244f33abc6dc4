// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program used from the keyboard alone: Tab, the arrow keys, Space,
// Enter and the menu keys, with the scripted platform answering dialogs.
// (An access key clicks its button only after Qt's 100 ms press animation,
// so the journey presses buttons with Space instead.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "editor/QuestionEditor.h"
#include "results/HistoryWindow.h"
#include "results/ResultsWindow.h"
#include "results/ReviewWindow.h"
#include "taking/ExamWindow.h"
#include "ui/MainWindow.h"
#include "widgets/LineList.h"
#include "widgets/MultiLineBox.h"
#include "widgets/QuestionPanel.h"

namespace {

// The window manager hands the keyboard to a window as it opens.
void Activate(QWidget* w) {
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    w->activateWindow();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(w);
    ASSERT_EQ(QApplication::activeWindow(), w);
    ASSERT_EQ(QGuiApplication::focusWindow(), w->windowHandle());
}

void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* at =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(at, Qt::Key(key), mods);
}

// Presses Tab until `target` has the focus; for an option of a group, Tab
// reaches the group and the arrow keys the option.
bool Reach(QWidget* target) {
    auto* radio = qobject_cast<QRadioButton*>(target);
    const auto inGroup = [radio](QWidget* w) {
        auto* other = qobject_cast<QRadioButton*>(w);
        return radio && other && other->group() && other->group() == radio->group();
    };
    int arrow = Qt::Key_Down;
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
        QWidget* before = QApplication::focusWidget();
        Key(inGroup(before) ? arrow : Qt::Key_Tab);
        // At the end of the group the arrow turns back.
        if (inGroup(before) && QApplication::focusWidget() == before) arrow = Qt::Key_Up;
    }
    return QApplication::focusWidget() == target;
}

void Press(QWidget* target) {
    ASSERT_TRUE(Reach(target)) << target->objectName().toStdString();
    Key(Qt::Key_Space);
}

void Type(QWidget* target, const QString& text) {
    ASSERT_TRUE(Reach(target)) << target->objectName().toStdString();
    QTest::keyClicks(target, text);
}

}  // namespace

TEST(KeyboardJourney, FromLoadToASavedQuestionWithoutAMouse) {
    TempDir dir;
    const QString exam = dir.Path(QStringLiteral("world-geography.dat"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUANDREL_BINARY_DIR "/examples/world-geography.dat"), exam));
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    front.show();
    Activate(&front);

    // Load (Ctrl+L), then every question of the exam on the run (Ctrl+R).
    platform.ChooseFile(exam);
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(workspace.exam());
    const exam::Exam& loaded = *workspace.exam();
    ASSERT_FALSE(loaded.header().name.isEmpty());
    QLineEdit* number = Control<QLineEdit>(front, "numQuestionsBox");
    ASSERT_TRUE(Reach(number));
    QTest::keyClicks(number, QString::number(loaded.last() + 1));
    ASSERT_EQ(number->text(), QString::number(loaded.last() + 1));
    Key(Qt::Key_R, Qt::ControlModifier);
    QPointer<ExamWindow> run = front.findChild<ExamWindow*>();
    Activate(run);
    ASSERT_EQ(run->run().lastPosition(), loaded.last());

    // Answer each question by its kind.
    QSet<QString> kinds;
    QuestionPanel& frame = *panel::Of(*run);
    for (int p = 0; p <= run->run().lastPosition(); ++p) {
        const exam::ExamRecord& q = loaded.questions[run->run().questionIndex(p)];
        const QString type = q.field(exam::ExamField::QType);
        const QString key = q.trimmed(exam::ExamField::AnswerKey);
        kinds << type;
        // The question comes up with the keyboard on its first answer control.
        QWidget* first = panel::TrueFalse(frame, 1);
        if (type == QStringLiteral("FL")) first = panel::FillBox(frame);
        for (int c = 4; c >= 0 && (type == QStringLiteral("MC") || type == QStringLiteral("MA"));
             --c) {
            if (q.trimmed(exam::kChoiceFields[c]).isEmpty()) continue;
            first = type == QStringLiteral("MC") ? static_cast<QWidget*>(panel::Option(frame, c))
                                                 : panel::Box(frame, c);
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << p;
        if (type == QStringLiteral("MC")) {
            Press(panel::Option(frame, key[0].unicode() - 'A'));
        } else if (type == QStringLiteral("MA")) {
            for (QChar c : key) Press(panel::Box(frame, c.unicode() - 'A'));
        } else if (type == QStringLiteral("TF")) {
            Press(panel::TrueFalse(frame, key == QStringLiteral("T") ? 1 : 0));
        } else {
            Type(panel::FillBox(frame), q.trimmed(exam::ExamField::FillAnswer));
        }
        if (p < run->run().lastPosition()) Press(Button(run, "nextButton"));
    }
    EXPECT_EQ(kinds, (QSet<QString>{"MC", "MA", "FL", "TF"}));
    Press(Button(run, "endButton"));

    // Every answer right; review the first question, then keep the result.
    QPointer<ResultsWindow> results = run->findChild<ResultsWindow*>();
    Activate(results);
    EXPECT_TRUE(Label(results, "scoreLabel")
                    ->text()
                    .contains(QStringLiteral("%1 out of %1").arg(run->run().count())))
        << Label(results, "scoreLabel")->text().toStdString();
    ASSERT_TRUE(Reach(Control<LineList>(*results, "resultsList")));
    Key(Qt::Key_Home);
    Key(Qt::Key_Return);
    QPointer<ReviewWindow> review = results->findChild<ReviewWindow*>();
    Activate(review);
    Press(Button(review, "closeButton"));
    FlushDeletes();
    EXPECT_FALSE(review && review->isVisible());
    Activate(results);
    Type(Control<QLineEdit>(*results, "nameBox"), QStringLiteral("Robin"));
    EXPECT_EQ(Control<QLineEdit>(*results, "nameBox")->text(), QStringLiteral("Robin"));
    Press(Button(results, "addToHistoryButton"));
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("History Added: Exam results have been added to your "
                                         "history file")});
    Press(Button(results, "closeButton"));
    FlushDeletes();
    EXPECT_FALSE(run);

    // The history lists the result.
    Activate(&front);
    Press(Control<QPushButton>(front, "historyButton"));
    QPointer<HistoryWindow> history = front.findChild<HistoryWindow*>();
    Activate(history);
    ASSERT_EQ(Control<LineList>(*history, "historyList")->count(), 1);
    EXPECT_TRUE(
        Control<LineList>(*history, "historyList")->line(0).startsWith(QStringLiteral("Robin")));
    Press(Button(history, "closeButton"));
    FlushDeletes();
    EXPECT_FALSE(history && history->isVisible());

    // The editor (Ctrl+E): a new true-or-false question, added and saved.
    Activate(&front);
    const qint64 before = QFileInfo(exam).size();
    Key(Qt::Key_E, Qt::ControlModifier);
    QPointer<QuestionEditor> editor = ChildWindow<QuestionEditor>(front);
    Activate(editor);
    Press(Control<QPushButton>(editor, "clearButton"));
    Type(Control<MultiLineBox>(editor, "questionBox"),
         QStringLiteral("The Dead Sea is below sea level."));
    Type(Control<MultiLineBox>(editor, "explanationBox"),
         QStringLiteral("Its shore is the lowest land on Earth."));
    Press(Control<QRadioButton>(*editor, "typeOptions", 3));
    Press(Control<QRadioButton>(*editor, "trueFalseOptions", 1));
    Press(Control<QPushButton>(editor, "addButton"));
    platform.QueueAnswer(Platform::Answer::Yes);  // "Save the current exam?"
    Press(Control<QPushButton>(editor, "saveButton"));
    EXPECT_EQ(QFileInfo(exam).size(), before + exam::ExamRecord::kSize)
        << platform.MessageLines().join('\n').toStdString();
    const exam::ExamRecord& added = loaded.questions.back();
    EXPECT_EQ(added.trimmed(exam::ExamField::QText),
              QStringLiteral("The Dead Sea is below sea level."));
    EXPECT_EQ(added.field(exam::ExamField::QType), QStringLiteral("TF"));
}
