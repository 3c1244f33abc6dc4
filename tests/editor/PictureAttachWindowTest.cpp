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
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_EQ(Window()->pictureNameBox->text(), kLong30.left(25));
    EXPECT_EQ(session().pictureName(), kLong30);  // whole, not cut
    EXPECT_FALSE(session().isQuestionDirty());

    e.forwardButton->click();
    EXPECT_EQ(Window()->pictureNameBox->text(), "b.png");
    EXPECT_EQ(session().pictureName(), "b.png");
    e.backButton->click();
    e.storeButton->click();  // the picture window never opened: the name stays whole
    EXPECT_EQ(exam().questions[0].Trimmed(ExamField::PictureFile), kLong30);
}

// A window made again by a move holds the name shown and marks nothing; the
// Picture button then opens it as it is.
TEST_F(PictureTest, WindowMadeByAMoveKeepsTheQuestionUnchanged) {
    LoadWithPictures(QStringLiteral("a.png"), QStringLiteral("b.png  "));
    QuestionEditor& e = Open();
    Window()->close();
    FlushDeletes();
    ASSERT_EQ(Window(), nullptr);

    e.forwardButton->click();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isHidden());
    EXPECT_EQ(Window()->pictureNameBox->text(), "b.png");
    EXPECT_FALSE(session().isQuestionDirty());
    e.pictureButton->click();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->pictureNameBox->text(), "b.png");
    EXPECT_FALSE(session().isQuestionDirty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PictureTest, PictureOpensTheWindowAndCloseHandsTheNameOn) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    QPointer<PictureAttachWindow> w = Window();
    e.pictureButton->click();
    ASSERT_EQ(Window(), w.data());  // the hidden window, not a new one
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->windowTitle(), "Add Picture");
    EXPECT_EQ(w->pictureNameBox->toolTip(),
              "Enter the path and name of a picture file you wish to include with your question");
    EXPECT_EQ(w->findButton->text(), "&Find");
    EXPECT_EQ(w->viewButton->text(), "View");
    EXPECT_EQ(w->closeButton->text(), "&Close");

    w->pictureNameBox->clear();
    DeclineSave(e);
    ASSERT_FALSE(session().isQuestionDirty());
    QTest::keyClicks(w->pictureNameBox, kLong30);
    EXPECT_EQ(w->pictureNameBox->text(), kLong30.left(25));
    EXPECT_TRUE(session().isQuestionDirty());
    w->closeButton->click();
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(session().pictureName(), kLong30.left(25));
    e.storeButton->click();
    EXPECT_EQ(exam().questions[0].Trimmed(ExamField::PictureFile), kLong30.left(25));
}

// Opened again right after Close, the window is created anew from the record:
// the stored name with its trailing blanks, cut to 25, and the question counts
// as changed. Close hands that on, and a store gives the same field again.
TEST_F(PictureTest, ReopenedWindowShowsTheStoredNameWithItsBlanks) {
    LoadWithPictures(QStringLiteral("stored.png"));
    QuestionEditor& e = Open();
    e.pictureButton->click();
    Window()->pictureNameBox->setText(QStringLiteral("handed.png"));
    Window()->closeButton->click();
    FlushDeletes();
    EXPECT_EQ(session().pictureName(), "handed.png");
    DeclineSave(e);
    ASSERT_FALSE(session().isQuestionDirty());

    e.pictureButton->click();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->pictureNameBox->text(), QStringLiteral("stored.png").leftJustified(25));
    EXPECT_TRUE(session().isQuestionDirty());
    Window()->closeButton->click();
    FlushDeletes();
    EXPECT_EQ(session().pictureName(), QStringLiteral("stored.png").leftJustified(25));
    const ExamRecord before = exam().questions[0];
    e.storeButton->click();
    EXPECT_EQ(exam().questions[0], before);
}

TEST_F(PictureTest, FindTakesTheFileTitleCutTo25) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    e.pictureButton->click();
    PictureAttachWindow* w = Window();
    platform.ChooseFile(QStringLiteral("/elsewhere/pics/") + kLong30);
    w->findButton->click();
    EXPECT_EQ(w->pictureNameBox->text(), kLong30.left(25));
    EXPECT_EQ(platform.dialogFilters, std::vector<QString>{QString()});

    // Cancel puts the last title back, even over what was typed since.
    w->pictureNameBox->setText(QStringLiteral("typed.png"));
    platform.CancelDialog();
    w->findButton->click();
    EXPECT_EQ(w->pictureNameBox->text(), kLong30.left(25));
    EXPECT_TRUE(platform.messages.empty());
}

// Cancel as the first use of the dialog empties the box; Close hands on the
// empty name and the next store removes the question's picture.
TEST_F(PictureTest, FindCancelledFirstEmptiesTheName) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    e.pictureButton->click();
    platform.CancelDialog();
    Window()->findButton->click();
    EXPECT_EQ(Window()->pictureNameBox->text(), "");
    Window()->closeButton->click();
    FlushDeletes();
    EXPECT_EQ(session().pictureName(), "");
    e.storeButton->click();
    EXPECT_EQ(exam().questions[0].Trimmed(ExamField::PictureFile), "");
}

TEST_F(PictureTest, ViewWithABlankNameSaysNoFile) {
    LoadWithPictures(QString());
    QuestionEditor& e = Open();
    e.pictureButton->click();
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        Window()->pictureNameBox->setText(name);
        Window()->viewButton->click();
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
    e.pictureButton->click();
    PictureAttachWindow* w = Window();
    platform.ChooseFile(QStringLiteral("/elsewhere/map.png"));
    w->findButton->click();
    w->viewButton->click();
    auto* viewer = w->findChild<PictureViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Control<QLabel>(*viewer, "pictureLabel")->size(), QSize(40, 30));
    EXPECT_TRUE(platform.messages.empty());
    Control<QPushButton>(*viewer, "closeButton")->click();

    // A name with no file behind it: the loader's message names the path.
    w->pictureNameBox->setText(QStringLiteral("gone.png   "));
    w->viewButton->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(platform.messages[0].text.contains(
        QDir::toNativeSeparators(dir.Path(QStringLiteral("gone.png")))));
}

// Closing from the title bar drops what was typed.
TEST_F(PictureTest, TitleBarCloseHandsNothingOn) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    e.pictureButton->click();
    Window()->pictureNameBox->setText(QStringLiteral("new.png"));
    Window()->close();
    FlushDeletes();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(session().pictureName(), "old.png");
}

// The editor's Exit leaves the hidden picture window alone. What it is given
// then reaches no editor, and the next editor takes the window over.
TEST_F(PictureTest, PictureWindowOutlivesTheEditor) {
    LoadWithPictures(QStringLiteral("old.png"));
    QuestionEditor& e = Open();
    e.exitButton->click();
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->pictureNameBox->text(), "old.png");
    QPointer<PictureAttachWindow> w = Window();
    w->pictureNameBox->setText(QStringLiteral("orphan.png"));

    QuestionEditor& next = Open();
    ASSERT_EQ(Window(), w.data());
    EXPECT_EQ(w->pictureNameBox->text(), "old.png");  // shown again by the new editor
    EXPECT_FALSE(session().isQuestionDirty());
    next.pictureButton->click();
    QTest::keyClicks(w->pictureNameBox, QStringLiteral("x"));
    EXPECT_TRUE(session().isQuestionDirty());
    w->closeButton->click();
    EXPECT_EQ(session().pictureName(), "old.pngx");
}

}  // namespace
