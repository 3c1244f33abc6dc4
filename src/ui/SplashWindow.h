// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPointer>

class QGroupBox;
class QLabel;
class QTimer;

// The splash window shown at start. It hands over to the main window after
// two seconds, on a key press that produces a character, or on a click on its
// frame or picture, and then closes for good.
class SplashWindow : public QFrame {
    Q_OBJECT
  public:
    // mainWindow is shown when the splash goes; it is not owned.
    explicit SplashWindow(QWidget* mainWindow, QWidget* parent = nullptr);

    // Shows the splash and starts its two seconds.
    void load();

    void onTimeout();
    void onKeyPress(QChar key);
    void onPanelClick();
    void onPictureClick();

    // Shows the main window now and closes the splash for good.
    void showMainWindow();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* panelGroup = nullptr;
    QLabel* pictureLabel = nullptr;
    QLabel* productNameLabel = nullptr;
    QLabel* projectLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* taglineLabel = nullptr;
    QLabel* hintLabel = nullptr;
    QTimer* handOverTimer = nullptr;

    QPointer<QWidget> mainWindow_;
    bool done_ = false;
};
