// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SplashWindow.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>

#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// Labels that size themselves to their text. A right-aligned one keeps its
// right edge where the layout puts it, so the texts line up on the right.
void autoSize(QLabel* label, bool keepRightEdge) {
    // QRect::right() is left + width - 1, so the +1 puts the right edge back where it was after
    // adjustSize has changed the width while keeping the top left corner: with a right edge of 500
    // and a new width of 100, x becomes 401 and the new right is 401 + 100 - 1 = 500.
    const int right = label->geometry().right();
    label->adjustSize();
    if (keepRightEdge) label->move(right - label->width() + 1, label->y());
}

// The splash picture is drawn at the size of its box, so it stays sharp.
QPixmap splashPicture(QSize size, qreal ratio) {
    // Called before the ":/" path below is opened, since the renderer reads the picture from Qt's
    // resource system.
    initQuandrelResources();
    // The pixmap holds size times ratio device pixels but reports the logical size once its ratio
    // is set: a 240 by 242 box at ratio 2 gets 480 by 484 pixels. It is filled because a new
    // pixmap's content is undefined, and parts the picture leaves empty must show what is behind
    // them.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/images/splash.svg"));
    QPainter painter(&pixmap);
    // The target rectangle is in logical units; the painter scales it by the pixmap's ratio.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* mainWindow, QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("SplashWindow"));
    // showMainWindow ends with close(), which therefore also deletes the splash.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    twips::fixSize(this, 7275, 4125);

    // The program's and the project's names are the same in every language.
    controls::make(
        this, "SplashWindow",
        {
            {&panelGroup, "panelGroup", nullptr, nullptr, 120, 0, 7080, 4050},
            {&pictureLabel, "pictureLabel", nullptr, nullptr, 120, 240, 3600, 3630, &panelGroup},
            {&productNameLabel, "productNameLabel", "Quandrel", nullptr, 2880, 1140, 3270, 765,
             &panelGroup, twips::arialBold(32.25)},
            {&projectLabel, "projectLabel", "The Quandrel Project", nullptr, 3420, 2340, 3435, 360,
             &panelGroup, twips::arialBold(15.75)},
            {&versionLabel, "versionLabel", QT_TRANSLATE_NOOP("SplashWindow", "Version 1.0"),
             nullptr, 5580, 2700, 1275, 285, &panelGroup, twips::arialBold(12)},
            {&taglineLabel, "taglineLabel",
             QT_TRANSLATE_NOOP("SplashWindow", "Practice exams on any subject"), nullptr, 4560,
             3060, 2415, 255, &panelGroup, twips::arial(8.25)},
            {&hintLabel, "hintLabel", QT_TRANSLATE_NOOP("SplashWindow", "Press a key to continue"),
             nullptr, 4560, 3270, 2415, 255, &panelGroup, twips::arial(8.25)},
        });
    pictureLabel->setScaledContents(true);
    // Drawn only after controls::make has given the label its size; scaled contents stretches this
    // pixmap if the label's size changes later.
    pictureLabel->setPixmap(splashPicture(pictureLabel->size(), devicePixelRatioF()));
    pictureLabel->setAccessibleName(QStringLiteral("Quandrel"));
    projectLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The alignments are set first so that the right-aligned labels keep their right edges while
    // they shrink or grow.
    autoSize(productNameLabel, false);
    autoSize(projectLabel, true);
    autoSize(versionLabel, true);

    // A click on a label stops there; only the frame and the picture react.
    panelGroup->installEventFilter(this);
    pictureLabel->installEventFilter(this);
    for (QLabel* label : {productNameLabel, projectLabel, versionLabel, taglineLabel, hintLabel}) {
        // Without this, a click on a label that the label ignores would pass up to panelGroup and
        // reach the event filter as a click on the panel.
        label->setAttribute(Qt::WA_NoMousePropagation);
    }

    handOverTimer = make<QTimer>(this, QStringLiteral("handOverTimer"));
    // The timer runs only after load() starts it, not from construction.
    handOverTimer->setInterval(2000);
    connect(handOverTimer, &QTimer::timeout, this, &SplashWindow::onTimeout);

    centreOnScreen(this, screen());
}

void SplashWindow::load() {
    show();
    handOverTimer->start();
}

void SplashWindow::onTimeout() { showMainWindow(); }

void SplashWindow::onKeyPress(QChar) { showMainWindow(); }

void SplashWindow::onPanelClick() { showMainWindow(); }

void SplashWindow::onPictureClick() { showMainWindow(); }

void SplashWindow::showMainWindow() {
    // The timer, a key and a click can each arrive, in any order; only the first one acts, and
    // every later call returns here.
    if (done_) return;
    done_ = true;
    handOverTimer->stop();
    // mainWindow_ is a QPointer, so it is null here if the main window is already gone, and only
    // the splash closes.
    if (mainWindow_) mainWindow_->show();
    close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Only keys that produce a character hand over; Shift, the arrows and function keys go on to
    // QFrame.
    if (!event->text().isEmpty()) {
        onKeyPress(event->text().front());
        return;
    }
    QFrame::keyPressEvent(event);
}

// A click is a left-button release over the control that took the press.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return QFrame::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    // The position is relative to the watched control, so a press that is dragged off the control
    // before its release is not a click.
    if (mouse->button() != Qt::LeftButton ||
        !widget->rect().contains(mouse->position().toPoint())) {
        return QFrame::eventFilter(watched, event);
    }
    // Returning true consumes the release, so it reaches neither the control nor its parents.
    mouse->accept();
    if (watched == pictureLabel) {
        onPictureClick();
    } else {
        onPanelClick();
    }
    return true;
}
