// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "editor/ExamPropertiesWindow.h"
#include "ui/MainWindow.h"

namespace {

// A header whose unused fields hold something, so the save can show it keeps them.
exam::ExamRecord StoredHeader() {
    // The description has a CRLF break and the four fields a header does not use are filled in, so
    // comparing a saved header with this record byte for byte shows that those fields are kept.
    exam::ExamRecord h = MakeHeader({.name = QStringLiteral("Nets"),
                                     .author = QStringLiteral("Ann"),
                                     .version = QStringLiteral("2.1"),
                                     .pass = QStringLiteral("70"),
                                     .description = QStringLiteral("First\r\nSecond"),
                                     .questionsOnExam = QStringLiteral("10"),
                                     .timeLimit = QStringLiteral("30")});
    h.setField(exam::ExamField::QType, QStringLiteral("ZZ"));
    h.setField(exam::ExamField::AnswerKey, QStringLiteral("KEY"));
    h.setField(exam::ExamField::Explanation, QStringLiteral("kept explanation"));
    h.setField(exam::ExamField::PictureFile, QStringLiteral("kept.png"));
    return h;
}

// A true-or-false question; two of them after the header make the file three records long.
exam::ExamRecord Question() { return MakeQuestion({.type = QStringLiteral("TF")}); }

// The window's own controls, found by their object names.
QPushButton* SaveButton(const QWidget* h) { return Button(h, "saveButton"); }

class PropertiesTest : public ::testing::Test {
  protected:
    // Writes nets.dat, then makes it the loaded exam with a blank header, so each test starts with
    // a held header that differs from the file's until the window reads the file.
    PropertiesTest() {
        path = dir.WriteExam(QStringLiteral("nets.dat"), StoredHeader(), {Question(), Question()});
        OpenExam(path);
    }
    // window is a QPointer: if a close has already deleted the window, this deletes null and does
    // nothing.
    ~PropertiesTest() override {
        delete window;
        FlushDeletes();
    }

    // Opens the window in normal mode, as the question editor does.
    ExamPropertiesWindow* Open() {
        // The spy is attached right after opening, so ClosedWith counts every finished signal the
        // window sends from then on.
        window = ExamPropertiesWindow::open(workspace, platform, front, &front);
        finished = std::make_unique<QSignalSpy>(window.data(), &QDialog::finished);
        return window;
    }
    // Makes an exam at `file` the loaded one without reading the file, its
    // header blank but for `name`.
    void OpenExam(const QString& file, const QString& name = {}) {
        // No file is read here: only the path and, when given, the name are set, which lets a test
        // make the held header differ from the file's.
        exam::Exam opened;
        opened.file = file;
        if (!name.isEmpty()) opened.headerRecord.setField(exam::header::kName, name);
        workspace.open(std::move(opened));
    }
    // The main window's exam, which the window edits.
    const exam::Exam& Exam() const { return *workspace.exam(); }
    // Record one is the file's first kSize bytes, copied as they are; the file must hold at least
    // that many bytes.
    exam::ExamRecord FileHeader() const {
        const QByteArray bytes = dir.ReadBytes(QStringLiteral("nets.dat"));
        exam::ExamRecord r;
        std::copy(bytes.begin(), bytes.begin() + exam::ExamRecord::kSize, r.bytes().begin());
        return r;
    }
    // True only for exactly one finished signal that carries result; no close, or a second close,
    // gives false.
    bool ClosedWith(int result) const {
        return finished->size() == 1 && finished->at(0).at(0).toInt() == result;
    }

    TempDir dir;
    QString path;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front{workspace, platform};
    QPointer<ExamPropertiesWindow> window;
    std::unique_ptr<QSignalSpy> finished;
};

TEST_F(PropertiesTest, OpensAsDesigned) {
    ExamPropertiesWindow* h = Open();
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Exam Properties Information"));
    EXPECT_FALSE(h->windowIcon().isNull());
    EXPECT_EQ(h->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(h->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(h->font().bold());
    EXPECT_EQ(SaveButton(h)->text(), QStringLiteral("Edit"));
    // In normal mode the button reads Edit and Close is enabled.
    EXPECT_TRUE(CloseButton(h)->isEnabled());
    EXPECT_EQ(Label(h, "examNameLabel")->buddy(), Box(h, "examNameBox"));
    EXPECT_EQ(Label(h, "timeLimitLabel")->buddy(), Box(h, "timeLimitBox"));
    EXPECT_EQ(Box(h, "passBox")->toolTip(),
              QStringLiteral("Enter a passing grade between 1 and 99"));
    // The description box never shows a horizontal scroll bar and always shows a vertical one.
    EXPECT_EQ(DescriptionBox(h)->geometry(), QRect(24, 208, 305, 129));
    EXPECT_EQ(DescriptionBox(h)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(DescriptionBox(h)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Every caption shows whole, clear of the box it names.
    for (QLabel* label : h->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // A buddy whose top lies above the label's bottom counts as being on the same row, and
        // then the label must end to the left of it.
        if (label->buddy() && label->buddy()->y() < label->geometry().bottom()) {
            EXPECT_LT(label->geometry().right(), label->buddy()->x());
        }
    }

    // Save mode renames the Edit button to Save and disables Close; leaving save mode puts both
    // back.
    h->setSaveMode(true);
    EXPECT_EQ(SaveButton(h)->text(), QStringLiteral("Save"));
    EXPECT_FALSE(CloseButton(h)->isEnabled());
    h->setSaveMode(false);
    EXPECT_EQ(SaveButton(h)->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(CloseButton(h)->isEnabled());
}

TEST_F(PropertiesTest, LoadFillsTheBoxesAndTheHeaderStrings) {
    // The stale name shows that opening reads the header from the file and replaces the one held.
    OpenExam(path, QStringLiteral("stale"));
    ExamPropertiesWindow* h = Open();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Box(h, "examNameBox")->text(), QStringLiteral("Nets"));
    EXPECT_EQ(Box(h, "authorBox")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(Box(h, "versionBox")->text(), QStringLiteral("2.1"));
    EXPECT_EQ(Box(h, "passBox")->text(), QStringLiteral("70"));
    // The stored CRLF shows as a single line break in the box, while the header string keeps it as
    // stored.
    EXPECT_EQ(DescriptionBox(h)->toPlainText(), QStringLiteral("First\nSecond"));
    EXPECT_EQ(Box(h, "questionCountBox")->text(), QStringLiteral("10"));
    EXPECT_EQ(Box(h, "timeLimitBox")->text(), QStringLiteral("30"));
    EXPECT_EQ(Exam().header().name, QStringLiteral("Nets"));
    EXPECT_EQ(Exam().header().description, QStringLiteral("First\r\nSecond"));
    EXPECT_EQ(Exam().headerRecord, StoredHeader());
    // Filling the boxes while loading does not count as a change.
    EXPECT_FALSE(h->isModified());
}

TEST_F(PropertiesTest, SaveWritesRecordOneAndRefreshesTheMainWindow) {
    ExamPropertiesWindow* h = Open();
    // Leading and trailing blanks in the name are written as typed.
    Box(h, "examNameBox")->setText(QStringLiteral(" Routing "));
    Box(h, "versionBox")->clear();
    DescriptionBox(h)->setPlainText(QStringLiteral("Line A\nLine B"));
    Box(h, "questionCountBox")->setText(QStringLiteral("1000"));
    Box(h, "timeLimitBox")->setText(QStringLiteral("300"));
    EXPECT_TRUE(h->isModified());
    SaveButton(h)->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ClosedWith(QDialog::Accepted));

    // Only the typed fields differ from the stored header; the unused fields set in StoredHeader
    // come through as they were.
    exam::ExamRecord expected = StoredHeader();
    expected.setField(exam::header::kName, QStringLiteral(" Routing "));
    expected.setField(exam::header::kVersion, QString());
    expected.setField(exam::header::kDescription, QStringLiteral("Line A\r\nLine B"));
    expected.setField(exam::header::kQuestionsOnExam, QStringLiteral("1000"));
    expected.setField(exam::header::kTimeLimit, QStringLiteral("300"));
    EXPECT_EQ(FileHeader(), expected);
    // Still three records: the save rewrote record one in place and kept both questions.
    EXPECT_EQ(QFile(path).size(), 3 * exam::ExamRecord::kSize);

    // The header string drops the trailing blank of " Routing " and keeps the leading one, so the
    // label reads "Exam: " followed by " Routing".
    EXPECT_EQ(Exam().header().name, QStringLiteral(" Routing"));
    EXPECT_EQ(Exam().header().version, QString());
    EXPECT_EQ(Control<QLabel>(front, "examNameLabel")->text(), QStringLiteral("Exam:  Routing"));
    EXPECT_EQ(Control<QLineEdit>(front, "numQuestionsBox")->text(), QStringLiteral("1000"));
    EXPECT_EQ(Control<QLineEdit>(front, "timeLimitBox")->text(), QStringLiteral("300"));
    EXPECT_EQ(Control<QPlainTextEdit>(front, "descriptionBox")->toPlainText(),
              QStringLiteral("Line A\nLine B"));
}

// Should the exam file go missing, saving the questions writes back the header
// as last saved here, not the one read when the exam was loaded.
TEST_F(PropertiesTest, QuestionsSavedAfterTheFileWentMissingKeepTheNewHeader) {
    // Reads the file into the workspace, so the exam holds its real questions before the header is
    // changed.
    ASSERT_TRUE(workspace.load(path).ok());
    ExamPropertiesWindow* h = Open();
    Box(h, "examNameBox")->setText(QStringLiteral("Renamed"));
    SaveButton(h)->click();
    ASSERT_TRUE(ClosedWith(QDialog::Accepted));
    ASSERT_TRUE(QFile::remove(path));
    // With the file removed, saving the questions must write the header held in memory, which has
    // the new name.
    edit::EditSession session = workspace.editQuestions();
    ASSERT_TRUE(workspace.saveQuestions(session).ok());
    EXPECT_EQ(FileHeader().trimmed(exam::header::kName), QStringLiteral("Renamed"));
    EXPECT_EQ(QFile(path).size(), 3 * exam::ExamRecord::kSize);
}

TEST_F(PropertiesTest, LongDescriptionIsSavedAsItsFirstThousandCharacters) {
    ExamPropertiesWindow* h = Open();
    // 1200 characters are typed; only the first 1000 reach the file and the header string.
    const QString longText = QString(1000, u'd') + QString(200, u'x');
    DescriptionBox(h)->setPlainText(longText);
    SaveButton(h)->click();
    EXPECT_EQ(FileHeader().field(exam::header::kDescription), QString(1000, u'd'));
    EXPECT_EQ(Exam().header().description, QString(1000, u'd'));
}

// Text pasted from a word processor keeps its non-breaking blanks and line breaks.
TEST_F(PropertiesTest, DescriptionIsSavedAsTyped) {
    ExamPropertiesWindow* h = Open();
    const QString typed = QStringLiteral("Ten\u00a0questions\nEach\u00a0timed");
    DescriptionBox(h)->setPlainText(typed);
    SaveButton(h)->click();
    // The non-breaking blanks come through unchanged, and the typed line break is stored as CRLF.
    EXPECT_EQ(FileHeader().trimmed(exam::header::kDescription),
              QStringLiteral("Ten\u00a0questions\r\nEach\u00a0timed"));
}

// A refused save writes nothing, changes no header string and keeps the window.
TEST_F(PropertiesTest, RefusedSaveKeepsEverything) {
    ExamPropertiesWindow* h = Open();
    OpenExam(path, QStringLiteral("as loaded"));  // the loaded header now differs from the file's
    // 100 lies outside the 1 to 99 range that the pass box's tooltip names.
    Box(h, "passBox")->setText(QStringLiteral("100"));
    SaveButton(h)->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("Valid Pass Mark Required: A valid pass value is required "
                                         "for this exam. Please enter a number from 1- 99.")});
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(finished->size(), 0);
    EXPECT_EQ(FileHeader(), StoredHeader());
    EXPECT_EQ(Exam().header().name, QStringLiteral("as loaded"));
    EXPECT_EQ(Box(h, "passBox")->text(), QStringLiteral("100"));
}

TEST_F(PropertiesTest, CloseWithoutChangesClosesAtOnce) {
    ExamPropertiesWindow* h = Open();
    // Nothing has changed, so Close finishes at once with Rejected and asks nothing.
    CloseButton(h)->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ClosedWith(QDialog::Rejected));
}

TEST_F(PropertiesTest, CloseAfterTypingAndDeletingAsks) {
    ExamPropertiesWindow* h = Open();
    h->show();
    // End, an e and a Backspace leave the text as it was, yet Close still asks, so typing counts
    // as a change even when it is undone.
    QTest::keyClick(Box(h, "authorBox"), Qt::Key_End);
    QTest::keyClicks(Box(h, "authorBox"), QStringLiteral("e"));
    QTest::keyClick(Box(h, "authorBox"), Qt::Key_Backspace);
    EXPECT_EQ(Box(h, "authorBox")->text(), QStringLiteral("Ann"));
    platform.QueueAnswer(Platform::Answer::No);
    CloseButton(h)->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("Changes: Changes have been made. Save those changes?")});
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YesNo);
    EXPECT_TRUE(ClosedWith(QDialog::Rejected));
    // Answered No, the window closes as rejected and its modified flag is cleared without a write.
    EXPECT_FALSE(h->isModified());
    EXPECT_EQ(FileHeader(), StoredHeader());
}

TEST_F(PropertiesTest, CloseAnsweredYesSaves) {
    ExamPropertiesWindow* h = Open();
    Box(h, "authorBox")->setText(QStringLiteral("Bo"));
    // Answered Yes, the save runs, the window finishes with Accepted and the new author is in
    // record one.
    platform.QueueAnswer(Platform::Answer::Yes);
    CloseButton(h)->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(ClosedWith(QDialog::Accepted));
    EXPECT_EQ(FileHeader().trimmed(exam::header::kAuthor), QStringLiteral("Bo"));
    // The main window's author label is refreshed from the saved header.
    EXPECT_EQ(Control<QLabel>(front, "authorLabel")->text(), QStringLiteral("Author: Bo"));
}

// Yes with a rule broken: the rule's message shows twice and the window stays.
TEST_F(PropertiesTest, CloseAnsweredYesWithAnEmptyNameStaysOpen) {
    ExamPropertiesWindow* h = Open();
    Box(h, "examNameBox")->clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    CloseButton(h)->click();
    // The test expects the Changes question and then the name message twice, with nothing written
    // and the window kept open.
    const QString name = QStringLiteral("Name Required: A name is required for this exam");
    EXPECT_EQ(platform.MessageLines(),
              (QStringList{QStringLiteral("Changes: Changes have been made. Save those changes?"),
                           name, name}));
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(finished->size(), 0);
    EXPECT_EQ(FileHeader(), StoredHeader());
}

// Closing from the frame neither asks nor saves.
TEST_F(PropertiesTest, FrameCloseNeitherAsksNorSaves) {
    ExamPropertiesWindow* h = Open();
    Box(h, "examNameBox")->setText(QStringLiteral("Other"));
    // close() stands for the frame's close: it finishes with Rejected without asking, and the
    // typed name is dropped.
    h->close();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ClosedWith(QDialog::Rejected));
    EXPECT_EQ(FileHeader(), StoredHeader());
}

TEST_F(PropertiesTest, EscapeDoesNotCloseTheWindow) {
    ExamPropertiesWindow* h = Open();
    // Escape sends no finished signal and leaves the window shown.
    QTest::keyClick(h, Qt::Key_Escape);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(finished->size(), 0);
}

// A file that cannot be read or written: a message naming it, and nothing lost.
TEST_F(PropertiesTest, FileFailuresAreReportedAndLoseNothing) {
    // A folder can be neither read nor written as an exam.
    OpenExam(dir.Folder(), QStringLiteral("Nets"));
    // Opening tries to read the folder and reports a File Error that names it in native form,
    // while the held name stays Nets.
    ExamPropertiesWindow* h = Open();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(platform.messages[0].text.contains(QDir::toNativeSeparators(dir.Folder())));
    EXPECT_EQ(Exam().header().name, QStringLiteral("Nets"));
    EXPECT_TRUE(h->isVisible());

    // All six fields get valid values, so only the write itself can stop the save.
    Box(h, "examNameBox")->setText(QStringLiteral("Typed"));
    Box(h, "authorBox")->setText(QStringLiteral("A"));
    DescriptionBox(h)->setPlainText(QStringLiteral("D"));
    Box(h, "passBox")->setText(QStringLiteral("50"));
    Box(h, "questionCountBox")->setText(QStringLiteral("5"));
    Box(h, "timeLimitBox")->setText(QStringLiteral("5"));
    SaveButton(h)->click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("File Error"));
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(finished->size(), 0);
    EXPECT_EQ(Box(h, "examNameBox")->text(), QStringLiteral("Typed"));
    EXPECT_EQ(Exam().header().name, QStringLiteral("Nets"));

    // Close answered Yes tries the save once more and stays when it fails again.
    platform.QueueAnswer(Platform::Answer::Yes);
    CloseButton(h)->click();
    // Four messages by now: the two File Errors from before, the Changes question, and a third
    // File Error from the retried save.
    EXPECT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[3].title, QStringLiteral("File Error"));
    EXPECT_TRUE(h->isVisible());
}

}  // namespace
