// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/PictureViewer.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtMath>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/PictureLoader.h"
#include "widgets/Twips.h"

// A title, system menu, maximise and close buttons, with no minimise button, in a frame of its own
// over the parent.
PictureViewer::PictureViewer(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PictureViewer"));
    // openFor makes each viewer with new; this attribute frees it once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Picture"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    a11y::setBackAndText(this, Qt::white);
    resize(twips::px(9885), twips::px(7380));

    // Both move with the window and the picture: load and the resize events
    // place them again.
    controls::make(
        this, "PictureViewer",
        {
            {&pictureLabel, "pictureLabel", nullptr, nullptr, 0, 0, 0, 0},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("PictureViewer", "Close"),
             QT_TRANSLATE_NOOP("PictureViewer", "Close this window"), 7680, 6720, 1935, 495},
        });
    // A picture never covers the button.
    closeButton->raise();
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    a11y::prepareWindow(this);
    // Centred at the size set above, before any picture is loaded.
    centreOnScreen(this);
}

PictureViewer* PictureViewer::openFor(Platform& platform, QWidget* opener, const QString& path,
                                      Placement placement) {
    // The file is loaded before any window is made, so a failure leaves only the message, parented
    // to the opener, and returns null.
    const std::optional<QPixmap> picture = loadPicture(platform, opener, path);
    if (!picture) return nullptr;
    auto* viewer = new PictureViewer(opener);
    // load runs before show, as its header requires.
    viewer->load(*picture, placement);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    return viewer;
}

void PictureViewer::load(const QPixmap& picture, Placement placement) {
    // Centred gives the picture to the label. Background keeps it in background_ for paintEvent
    // and leaves the label empty.
    switch (placement) {
        case Placement::Centred:
            pictureLabel->setPixmap(picture);
            // deviceIndependentSize divides by the pixmap's device pixel ratio, so a high-DPI
            // picture's label takes its logical size.
            pictureLabel->resize(picture.deviceIndependentSize().toSize());
            centerPicture();
            return;
        case Placement::Background:
            background_ = picture;
            update();
            return;
    }
}

// For example, in a window 600 wide with a picture 801 wide, (600 - 801) / 2 = -100.5 is floored
// to -101. That hides 101 pixels on the left and 100 on the right.
void PictureViewer::centerPicture() {
    // Halves rounded down, so a picture larger than the window loses equal
    // parts on each side (give or take a pixel).
    pictureLabel->move(qFloor((width() - pictureLabel->width()) / 2.0),
                       qFloor((height() - pictureLabel->height()) / 2.0));
}

void PictureViewer::placeCloseButton() {
    // The button keeps a 100-twip margin from the right and bottom edges.
    const int margin = twips::px(100);
    closeButton->move(width() - (closeButton->width() + margin),
                      height() - (closeButton->height() + margin));
}

void PictureViewer::resizeEvent(QResizeEvent* event) {
    // The base handler runs first. Both the picture and Close are then placed again against the
    // new width and height.
    QDialog::resizeEvent(event);
    centerPicture();
    placeCloseButton();
}

void PictureViewer::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The background is drawn after the dialog's own painting, at its own size from the top-left
    // corner and unscaled, so a larger picture is clipped by the window. The child label and
    // button paint over it.
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(QPoint(0, 0), background_);
    }
}
