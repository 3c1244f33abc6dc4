// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// The picture viewer. Its opener hands it a picture; the picture stays in the
// middle of the window and Close in its bottom-right corner at every size.
// The layout follows the window's resize events.
class PictureViewer : public QDialog {
    Q_OBJECT
  public:
    explicit PictureViewer(QWidget* parent);

    // Shows the picture in the picture box, which takes the picture's size.
    void setPicture(const QPixmap& picture);
    // Draws the picture on the window itself, from its top-left corner at the
    // picture's own size; the picture box stays empty.
    void setBackgroundPicture(const QPixmap& picture);

    void centerPicture();
    void placeCloseButton();

    QLabel* pictureLabel = nullptr;
    QPushButton* closeButton = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap background_;
};
