// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/TextRules.h"
#include "widgets/AnswerWindow.h"
#include "widgets/PictureLoader.h"
#include "widgets/PictureViewer.h"

namespace {

exam::ExamRecord Answered(const QString& type, const QString& key, const QString& fill,
                          const QString& explanation) {
    // The panel and viewer only read the type, key, fill and explanation here; the question text
    // is left unset.
    return MakeQuestion({.type = type, .key = key, .fill = fill, .explanation = explanation});
}

TEST(AnswerWindow, ShowsTheFillInAnswerOrTheKeyByType) {
    struct Case {
        QString type, key, fill, shown;
    };
    // A fill-in question shows its fill, and every other type, including an unknown code, shows
    // its key.
    const Case cases[] = {
        {"FL", "Paris", "Paris, France", "Answer: Paris, France"},
        {"MA", "AC", "AC", "Answer: AC"},
        {"MC", "B", "B", "Answer: B"},
        {"TF", "T", "T", "Answer: T"},
        // Only the type code picks the field.
        {"XY", "D", "other", "Answer: D"},
    };
    QWidget opener;
    for (const Case& c : cases) {
        QPointer<AnswerWindow> v =
            AnswerWindow::openFor(&opener, Answered(c.type, c.key, c.fill, "Because."));
        EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*v, "answerLabel")->text()), c.shown)
            << c.type.toStdString();
        EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*v, "explanationLabel")->text()),
                  "Because.");
        Control<QPushButton>(*v, "closeButton")->click();
        // The window removes itself through deferred deletion once closed. After those deletions
        // run, the QPointer must be null.
        FlushDeletes();
        EXPECT_TRUE(v.isNull());
    }
}

TEST(AnswerWindow, OpensModalOverItsOpener) {
    QWidget opener;
    exam::ExamRecord q = Answered("MC", "A", "A", "Line one\r\nline two");
    QPointer<AnswerWindow> v = AnswerWindow::openFor(&opener, q);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(v->windowTitle(), "Show Answer");
    // A CRLF in the explanation is shown as one line break, in plain text.
    EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*v, "explanationLabel")->text()),
              "Line one\nline two");
    EXPECT_EQ(Control<QLabel>(*v, "explanationLabel")->textFormat(), Qt::PlainText);
    v->close();
    FlushDeletes();
    EXPECT_TRUE(v.isNull());
}

// Esc closes the viewer as its Close button does.
TEST(AnswerWindow, EscDiscardsIt) {
    QWidget opener;
    QPointer<AnswerWindow> v = AnswerWindow::openFor(&opener, Answered("MC", "A", "A", ""));
    // reject is what QDialog runs on Esc, so this stands for pressing Esc.
    v->reject();
    FlushDeletes();
    EXPECT_TRUE(v.isNull());
}

TEST(AnswerWindow, AnEmptyExplanationLeavesTheBoxEmpty) {
    QWidget opener;
    QPointer<AnswerWindow> v = AnswerWindow::openFor(&opener, Answered("MC", "A", "A", ""));
    EXPECT_TRUE(exam::text::trimRight(Control<QLabel>(*v, "explanationLabel")->text()).isEmpty());
    v->close();
    FlushDeletes();
}

QPixmap Solid(int w, int h, QColor colour) {
    QPixmap p(w, h);
    p.fill(colour);
    return p;
}

QLabel* PictureBox(const PictureViewer& v) { return Control<QLabel>(v, "pictureLabel"); }

// The Close button keeps 100 twips from the inner area's right and bottom edges.
QPoint CloseCorner(const PictureViewer& v) {
    const QPushButton* close = CloseButton(v);
    return {v.width() - close->width() - 7, v.height() - close->height() - 7};
}

TEST(PictureViewer, CentresASmallPictureAndKeepsCloseInItsCorner) {
    QWidget opener;
    auto* v = new PictureViewer(&opener);
    v->load(Solid(100, 60, Qt::red), PictureViewer::Placement::Centred);
    v->show();
    EXPECT_EQ(PictureBox(*v)->size(), QSize(100, 60));
    EXPECT_EQ(PictureBox(*v)->pos(), QPoint((v->width() - 100) / 2, (v->height() - 60) / 2));
    EXPECT_EQ(CloseButton(*v)->pos(), CloseCorner(*v));

    // After the user enlarges the window both are back in place.
    v->resize(1000, 800);
    QCoreApplication::sendPostedEvents();
    // At 1000 by 800, the 100 by 60 picture sits at ((1000-100)/2, (800-60)/2), which is (450,
    // 370).
    EXPECT_EQ(PictureBox(*v)->pos(), QPoint(450, 370));
    EXPECT_EQ(CloseButton(*v)->pos(), CloseCorner(*v));
    v->close();
}

TEST(PictureViewer, ALargePictureIsCutEquallyAndCloseStaysInFront) {
    QWidget opener;
    auto* v = new PictureViewer(&opener);
    v->show();
    v->resize(600, 400);
    v->load(Solid(1000, 900, Qt::blue), PictureViewer::Placement::Centred);
    QCoreApplication::sendPostedEvents();
    // A 1000 by 900 picture in a 600 by 400 window is placed at ((600-1000)/2, (400-900)/2). That
    // is (-200, -250), so equal parts are cut off each side.
    EXPECT_EQ(PictureBox(*v)->pos(), QPoint(-200, -250));
    const QPoint closeCentre = CloseButton(*v)->geometry().center();
    // childAt gives the topmost child, so the Close button must sit above the picture.
    EXPECT_EQ(v->childAt(closeCentre), CloseButton(*v));
    v->close();
}

TEST(PictureViewer, ABackgroundPictureIsDrawnFromTheTopLeftAndTheBoxStaysEmpty) {
    QWidget opener;
    auto* v = new PictureViewer(&opener);
    v->load(Solid(50, 40, Qt::green), PictureViewer::Placement::Background);
    v->show();
    const QImage shot = v->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    // The screenshot may be at a higher device pixel ratio, so points are scaled before sampling.
    // Green inside 50 by 40 and white at (60, 50) show the picture is painted once from the
    // top-left, not centred or tiled.
    EXPECT_EQ(shot.pixelColor(QPoint(1, 1) * dpr), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(QPoint(49, 39) * dpr), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(QPoint(60, 50) * dpr), QColor(Qt::white));
    // With a background placement the picture is drawn behind the controls, so the label gets no
    // pixmap.
    EXPECT_TRUE(PictureBox(*v)->pixmap().isNull());
    EXPECT_EQ(CloseButton(*v)->pos(), CloseCorner(*v));
    v->close();
}

// The one way the windows open a question's picture: the placement they ask
// for, modal over the opener; a picture that fails to load opens nothing.
TEST(PictureViewer, OpenForLoadsThePictureOrOpensNothing) {
    TempDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Path("net.png")));
    dir.WriteBytes("broken.png", "not a picture at all");
    ScriptedPlatform platform;
    QWidget opener;

    for (const auto placement :
         {PictureViewer::Placement::Centred, PictureViewer::Placement::Background}) {
        const bool centred = placement == PictureViewer::Placement::Centred;
        QPointer<PictureViewer> v =
            PictureViewer::openFor(platform, &opener, dir.Path("net.png"), placement);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->parentWidget(), &opener);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->windowModality(), Qt::ApplicationModal);
        // A centred picture sizes the box to 30 by 20; a background one leaves the box at 0 by 0.
        EXPECT_EQ(PictureBox(*v)->size(), centred ? QSize(30, 20) : QSize(0, 0)) << centred;
        v->close();
        FlushDeletes();
        EXPECT_TRUE(v.isNull());
    }
    // Successful opens show no message.
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_EQ(PictureViewer::openFor(platform, &opener, dir.Path("broken.png"),
                                     PictureViewer::Placement::Centred),
              nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    // A failed load returns null, shows one File Error, and leaves no viewer child under the
    // opener.
    EXPECT_TRUE(opener.findChildren<PictureViewer*>().isEmpty());
}

TEST(LoadPicture, GivesThePictureOrNamesTheFileThatFailed) {
    TempDir dir;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Path("ok.png")));
    dir.WriteBytes("broken.png", "not a picture at all");

    ScriptedPlatform platform;
    QWidget parent;
    const std::optional<QPixmap> ok = loadPicture(platform, &parent, dir.Path("ok.png"));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->size(), QSize(8, 6));
    EXPECT_TRUE(platform.messages.empty());

    // Three failures are tried: a missing file, a file that is not an image, and the folder
    // itself, reached through the empty name. Each one gives exactly one File Error with an OK
    // button, and the message names the path.
    for (const QString& name : {QString("missing.png"), QString("broken.png"), QString()}) {
        platform.Clear();
        const QString path = name.isEmpty() ? dir.Folder() : dir.Path(name);
        EXPECT_FALSE(loadPicture(platform, &parent, path).has_value()) << name.toStdString();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "File Error");
        EXPECT_TRUE(platform.messages[0].text.contains(path))
            << platform.messages[0].text.toStdString();
        EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
    }
}

}  // namespace
