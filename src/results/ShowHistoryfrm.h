// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

struct GlobalData;
class Platform;

// Lists every result recorded in the loaded exam's history file, oldest
// first, in a fixed-pitch font so that the columns line up. It only reads.
class ShowHistoryfrm : public QDialog {
    Q_OBJECT
  public:
    // The list is complete when the constructor returns.
    ShowHistoryfrm(GlobalData& g, Platform& platform, QWidget* parent = nullptr);

    void Form_Load();
    void closecmd_Click();

    QLabel* Examlbl = nullptr;
    QListWidget* Historylst = nullptr;
    QPushButton* closecmd = nullptr;

  private:
    GlobalData& g_;
    Platform& platform_;
};
