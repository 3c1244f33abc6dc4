// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/PictureViewer.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtMath>

#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

PictureViewer::PictureViewer(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PictureViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Picture"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    a11y::SetBackAndText(this, Qt::white);
    resize(twips::Px(9885), twips::Px(7380));

    Showpictureimg = Make<QLabel>(this, QStringLiteral("Showpictureimg"));
    twips::Place(Showpictureimg, 0, 0, 0, 0);

    Closecmd = Make<QPushButton>(this, QStringLiteral("Closecmd"), tr("Close"));
    Closecmd->setToolTip(tr("Close this window"));
    Closecmd->setFont(twips::ArialBold(9.75));
    twips::Place(Closecmd, 7680, 6720, 1935, 495);
    // A picture never covers the button.
    Closecmd->raise();
    connect(Closecmd, &QPushButton::clicked, this, &PictureViewer::Closecmd_Click);

    a11y::PrepareWindow(this);
    CentreOnScreen(this);
}

void PictureViewer::SetPicture(const QPixmap& picture) {
    Showpictureimg->setPixmap(picture);
    Showpictureimg->resize(picture.deviceIndependentSize().toSize());
    CenterPicture();
}

void PictureViewer::SetBackgroundPicture(const QPixmap& picture) {
    background_ = picture;
    update();
}

void PictureViewer::CenterPicture() {
    // Halves rounded down, so a picture larger than the window loses equal
    // parts on each side (give or take a pixel).
    Showpictureimg->move(qFloor((width() - Showpictureimg->width()) / 2.0),
                         qFloor((height() - Showpictureimg->height()) / 2.0));
}

void PictureViewer::PlaceCloseButton() {
    const int margin = twips::Px(100);
    Closecmd->move(width() - (Closecmd->width() + margin),
                   height() - (Closecmd->height() + margin));
}

void PictureViewer::Closecmd_Click() { close(); }

void PictureViewer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    CenterPicture();
    PlaceCloseButton();
}

void PictureViewer::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(QPoint(0, 0), background_);
    }
}
