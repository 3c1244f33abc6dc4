// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <vector>

#include "core/history/HistoryRecord.h"

class QLabel;
class QPushButton;
class LineList;

namespace exam {
struct Exam;
}
class Platform;

// Lists every result recorded in the loaded exam's history file, oldest
// first, in a fixed-pitch font so that the columns line up. It only reads.
class HistoryWindow : public QDialog {
    Q_OBJECT
  public:
    HistoryWindow(const exam::Exam& exam, Platform& platform, QWidget* parent = nullptr);

    // Reads the exam's history file into the list; a file that cannot be
    // read gets its message and leaves the list empty.
    void load();

    void showProgress();
    void exportHistory();

  private:
    QLabel* examLabel = nullptr;
    LineList* historyList = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* progressButton = nullptr;  // opens the progress chart
    QPushButton* exportButton = nullptr;    // writes the history to a CSV file

    const exam::Exam& exam_;
    Platform& platform_;
    std::vector<history::HistoryRecord> records_;  // as read at load, oldest first
};
