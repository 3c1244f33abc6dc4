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

#include "widgets/Controls.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// Labels that size themselves to their text. A right-aligned one keeps its
// right edge where the layout puts it, so the texts line up on the right.
void AutoSize(QLabel* label, bool keepRightEdge) {
    const int right = label->geometry().right();
    label->adjustSize();
    if (keepRightEdge) label->move(right - label->width() + 1, label->y());
}

// The splash picture is drawn at the size of its box, so it stays sharp.
QPixmap SplashPicture(QSize size, qreal ratio) {
    InitQuandrelResources();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/images/splash.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* mainWindow, QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("SplashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    twips::FixSize(this, 7275, 4125);

    panelGroup = Make<QGroupBox>(this, QStringLiteral("panelGroup"));
    twips::Place(panelGroup, 120, 0, 7080, 4050);

    pictureLabel = Make<QLabel>(panelGroup, QStringLiteral("pictureLabel"));
    pictureLabel->setScaledContents(true);
    twips::Place(pictureLabel, 120, 240, 3600, 3630);
    pictureLabel->setPixmap(SplashPicture(pictureLabel->size(), devicePixelRatioF()));
    pictureLabel->setAccessibleName(QStringLiteral("Quandrel"));

    productNameLabel =
        MakeLabel(panelGroup, QStringLiteral("productNameLabel"), QStringLiteral("Quandrel"),
                  twips::Font(QStringLiteral("Arial"), 32.25, true));
    twips::Place(productNameLabel, 2880, 1140, 3270, 765);
    AutoSize(productNameLabel, false);

    projectLabel = MakeLabel(panelGroup, QStringLiteral("projectLabel"),
                             QStringLiteral("The Quandrel Project"),
                             twips::Font(QStringLiteral("Arial"), 15.75, true));
    projectLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    twips::Place(projectLabel, 3420, 2340, 3435, 360);
    AutoSize(projectLabel, true);

    versionLabel = MakeLabel(panelGroup, QStringLiteral("versionLabel"), tr("Version 1.0"),
                             twips::Font(QStringLiteral("Arial"), 12, true));
    versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    twips::Place(versionLabel, 5580, 2700, 1275, 285);
    AutoSize(versionLabel, true);

    taglineLabel =
        MakeLabel(panelGroup, QStringLiteral("taglineLabel"), tr("Practice exams on any subject"),
                  twips::Font(QStringLiteral("Arial"), 8.25));
    twips::Place(taglineLabel, 4560, 3060, 2415, 255);
    hintLabel = MakeLabel(panelGroup, QStringLiteral("hintLabel"), tr("Press a key to continue"),
                          twips::Font(QStringLiteral("Arial"), 8.25));
    twips::Place(hintLabel, 4560, 3270, 2415, 255);

    // A click on a label stops there; only the frame and the picture react.
    panelGroup->installEventFilter(this);
    pictureLabel->installEventFilter(this);
    for (QLabel* label : {productNameLabel, projectLabel, versionLabel, taglineLabel, hintLabel}) {
        label->setAttribute(Qt::WA_NoMousePropagation);
    }

    handOverTimer = Make<QTimer>(this, QStringLiteral("handOverTimer"));
    handOverTimer->setInterval(2000);
    connect(handOverTimer, &QTimer::timeout, this, &SplashWindow::onTimeout);

    CentreOnScreen(this, screen());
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
    if (done_) return;
    done_ = true;
    handOverTimer->stop();
    if (mainWindow_) mainWindow_->show();
    close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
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
    if (mouse->button() != Qt::LeftButton ||
        !widget->rect().contains(mouse->position().toPoint())) {
        return QFrame::eventFilter(watched, event);
    }
    mouse->accept();
    if (watched == pictureLabel) {
        onPictureClick();
    } else {
        onPanelClick();
    }
    return true;
}
