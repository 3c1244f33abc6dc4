// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
namespace run {
class ExamRun;
}

// Every position of a run at a glance: answered or not, and flagged. Enter or
// a double click on a line sends the exam window to that position; Esc closes.
//
// The exam window creates it over itself and shows it application-modal; the
// run's clock goes on meanwhile, and time's up closes it.
class OverviewWindow : public QWidget {
    Q_OBJECT
  public:
    explicit OverviewWindow(QWidget* parent = nullptr);

    // One line per position of the run; the run's position is selected.
    void load(const run::ExamRun& run);

    // "3: Not answered  Flagged".
    static QString line(qint32 position, bool answered, bool flagged);

    // Handlers.
    void goToSelected();

  signals:
    void jumpTo(qint32 position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* hintLabel = nullptr;
    QListWidget* overviewList = nullptr;
};
