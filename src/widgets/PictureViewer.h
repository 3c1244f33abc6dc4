// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QPixmap>

class Platform;
class QLabel;
class QPushButton;

// The picture viewer. Its opener calls load with a picture, then shows it;
// Close stays in the window's bottom-right corner at every size. The layout
// follows the window's resize events.
class PictureViewer : public QDialog {
    Q_OBJECT
  public:
    // Where load puts the picture.
    enum class Placement {
        // In the picture box, which takes the picture's size, in the middle of
        // the window.
        Centred,
        // On the window itself, from its top-left corner at the picture's own
        // size; the picture box stays empty.
        Background,
    };

    explicit PictureViewer(QWidget* parent);

    // Loads the picture file at `path` and opens it in a viewer,
    // application-modal over the opener; the viewer deletes itself when
    // closed. A file that cannot be loaded gets LoadPicture's "File Error"
    // message and no viewer: null.
    static PictureViewer* openFor(Platform& platform, QWidget* opener, const QString& path,
                                  Placement placement);

    // Shows the picture; the opener calls it once, before the show.
    void load(const QPixmap& picture, Placement placement);

    void centerPicture();
    void placeCloseButton();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* pictureLabel = nullptr;
    QPushButton* closeButton = nullptr;

    QPixmap background_;
};
