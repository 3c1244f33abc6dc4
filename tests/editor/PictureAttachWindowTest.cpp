// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ChildWindows.h"
#include "Controls.h"
#include "EditorFixture.h"
#include "widgets/PictureViewer.h"

namespace {

const QString kLong30 = QStringLiteral("abcdefghijklmnopqrstuvwxy1.png");  // 30 characters

// The picture window's own controls, found by their object names.
QLineEdit* PictureNameBox(const QWidget* w) { return Box(w, "pictureNameBox"); }
QPushButton* FindButton(const QWidget* w) { return Button(w, "findButton"); }
QPushButton* ViewButton(const QWidget* w) { return Button(w, "viewButton"); }

class PictureTest : public EditorTest {
  protected:
    PictureAttachWindow* Window() { return ChildWindow<PictureAttachWindow>(*front); }

    void LoadWithPictures(const QString& first, const QString& second = {}) {
        Q a;
        a.picture = first;
        Q b;
        b.picture = second;
        Load({a.Record(), b.Record()});
    }
};

// Showing a question puts its picture name into the picture window, which the
// editor creates hidden, and makes the name the pending one.
TEST_F(PictureTest, EditorKeepsTheNameOfTheQuestionShown) {
    LoadWithPictures(kLong30, QStringLiteral("b.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_EQ(PictureNameBox(Window())->text(), kLong30.left(25));
    EXPECT_EQ(Session().pictureName(), kLong30);  // whole, not cut
    EXPECT_FALSE(Session().isQuestionDirty());

    ui.forwardButton->click();
    EXPECT_EQ(PictureNameBox(Window())->text(), "b.png");
    EXPECT_EQ(Session().pictureName(), "b.png");
    ui.backButton->click();
    ui.storeButton->click();  // the picture window never opened: the name stays whole
    EXPECT_EQ(Exam().questions[0].trimmed(exam::ExamField::PictureFile), kLong30);
}

// A window made again by a move holds the name shown and marks nothing; the
// Picture button then opens it as it is.
TEST_F(PictureTest, WindowMadeByAMoveKeepsTheQuestionUnchanged) {
    LoadWithPictures(QStringLiteral("a.png"), QStringLiteral("b.png  "));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    Window()->close();
    FlushDeletes();
    ASSERT_EQ(Window(), nullptr);

    ui.forwardButton->click();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_EQ(PictureNameBox(Window())->text(), "b.png");
    EXPECT_FALSE(Session().isQuestionDirty());
    ui.pictureButton->click();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(PictureNameBox(Window())->text(), "b.png");
    EXPECT_FALSE(Session().isQuestionDirty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PictureTest, PictureOpensTheWindowAndCloseHandsTheNameOn) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    QPointer<PictureAttachWindow> w = Window();
    ui.pictureButton->click();
    ASSERT_EQ(Window(), w.data());  // the hidden window, not a new one
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->windowTitle(), "Add Picture");
    EXPECT_EQ(PictureNameBox(w)->toolTip(),
              "Enter the path and name of a picture file you wish to include with your question");
    EXPECT_EQ(FindButton(w)->text(), "&Find");
    EXPECT_EQ(ViewButton(w)->text(), "View");
    EXPECT_EQ(CloseButton(w)->text(), "&Close");

    PictureNameBox(w)->clear();
    DeclineSave(e);
    ASSERT_FALSE(Session().isQuestionDirty());
    QTest::keyClicks(PictureNameBox(w), kLong30);
    EXPECT_EQ(PictureNameBox(w)->text(), kLong30.left(25));
    EXPECT_TRUE(Session().isQuestionDirty());
    CloseButton(w)->click();
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Session().pictureName(), kLong30.left(25));
    ui.storeButton->click();
    EXPECT_EQ(Exam().questions[0].trimmed(exam::ExamField::PictureFile), kLong30.left(25));
}

// Opened again right after Close, the window is created anew from the record:
// the stored name with its trailing blanks, cut to 25, and the question counts
// as changed. Close hands that on, and a store gives the same field again.
TEST_F(PictureTest, ReopenedWindowShowsTheStoredNameWithItsBlanks) {
    LoadWithPictures(QStringLiteral("stored.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    PictureNameBox(Window())->setText(QStringLiteral("handed.png"));
    CloseButton(Window())->click();
    FlushDeletes();
    EXPECT_EQ(Session().pictureName(), "handed.png");
    DeclineSave(e);
    ASSERT_FALSE(Session().isQuestionDirty());

    ui.pictureButton->click();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(PictureNameBox(Window())->text(), QStringLiteral("stored.png").leftJustified(25));
    EXPECT_TRUE(Session().isQuestionDirty());
    CloseButton(Window())->click();
    FlushDeletes();
    EXPECT_EQ(Session().pictureName(), QStringLiteral("stored.png").leftJustified(25));
    const exam::ExamRecord before = Exam().questions[0];
    ui.storeButton->click();
    EXPECT_EQ(Exam().questions[0], before);
}

TEST_F(PictureTest, FindTakesTheFileTitleCutTo25) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    PictureAttachWindow* w = Window();
    platform.ChooseFile(QStringLiteral("/elsewhere/pics/") + kLong30);
    FindButton(w)->click();
    EXPECT_EQ(PictureNameBox(w)->text(), kLong30.left(25));
    EXPECT_EQ(platform.dialogFilters, std::vector<QString>{QString()});

    // Cancel puts the last title back, even over what was typed since.
    PictureNameBox(w)->setText(QStringLiteral("typed.png"));
    platform.CancelDialog();
    FindButton(w)->click();
    EXPECT_EQ(PictureNameBox(w)->text(), kLong30.left(25));
    EXPECT_TRUE(platform.messages.empty());
}

// Cancel as the first use of the dialog empties the box; Close hands on the
// empty name and the next store removes the question's picture.
TEST_F(PictureTest, FindCancelledFirstEmptiesTheName) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    platform.CancelDialog();
    FindButton(Window())->click();
    EXPECT_EQ(PictureNameBox(Window())->text(), "");
    CloseButton(Window())->click();
    FlushDeletes();
    EXPECT_EQ(Session().pictureName(), "");
    ui.storeButton->click();
    EXPECT_EQ(Exam().questions[0].trimmed(exam::ExamField::PictureFile), "");
}

TEST_F(PictureTest, ViewWithABlankNameSaysNoFile) {
    LoadWithPictures(QString());
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        PictureNameBox(Window())->setText(name);
        ViewButton(Window())->click();
    }
    EXPECT_EQ(platform.MessageLines(),
              (QStringList{QStringLiteral("No File: No picture file selected"),
                           QStringLiteral("No File: No picture file selected")}));
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
}

// A file found in another folder is looked for in the exam's folder under its
// own name.
TEST_F(PictureTest, ViewShowsThePictureFromTheExamsFolder) {
    LoadWithPictures(QString());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Path(QStringLiteral("map.png"))));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    PictureAttachWindow* w = Window();
    platform.ChooseFile(QStringLiteral("/elsewhere/map.png"));
    FindButton(w)->click();
    ViewButton(w)->click();
    auto* viewer = w->findChild<PictureViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Control<QLabel>(*viewer, "pictureLabel")->size(), QSize(40, 30));
    EXPECT_TRUE(platform.messages.empty());
    Control<QPushButton>(*viewer, "closeButton")->click();

    // A name with no file behind it: the loader's message names the path.
    PictureNameBox(w)->setText(QStringLiteral("gone.png   "));
    ViewButton(w)->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(platform.messages[0].text.contains(
        QDir::toNativeSeparators(dir.Path(QStringLiteral("gone.png")))));
}

// Closing from the title bar drops what was typed.
TEST_F(PictureTest, TitleBarCloseHandsNothingOn) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.pictureButton->click();
    PictureNameBox(Window())->setText(QStringLiteral("new.png"));
    Window()->close();
    FlushDeletes();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Session().pictureName(), "old.png");
}

// The editor's Exit leaves the hidden picture window alone. What it is given
// then reaches no editor, and the next editor takes the window over.
TEST_F(PictureTest, PictureWindowOutlivesTheEditor) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.exitButton->click();
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(PictureNameBox(Window())->text(), "old.png");
    QPointer<PictureAttachWindow> w = Window();
    PictureNameBox(w)->setText(QStringLiteral("orphan.png"));

    QuestionEditor& next = Open();

    const EditorControls nextUi(next);
    ASSERT_EQ(Window(), w.data());
    EXPECT_EQ(PictureNameBox(w)->text(), "old.png");  // shown again by the new editor
    EXPECT_FALSE(Session().isQuestionDirty());
    nextUi.pictureButton->click();
    QTest::keyClicks(PictureNameBox(w), QStringLiteral("x"));
    EXPECT_TRUE(Session().isQuestionDirty());
    CloseButton(w)->click();
    EXPECT_EQ(Session().pictureName(), "old.pngx");
}

}  // namespace
