// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

#include "core/memory/FitMemory.h"
#include "core/memory/MemoryStore.h"
#include "core/workspace/FitWorker.h"

class Platform;
class QLabel;
class QPushButton;

// Options > Memory: the weights the memory forecasts with, fitted to the
// student's answers or the defaults, with Fit Now and Use Default Weights.
// Both run on the fit worker, so the window stays responsive, and take the
// place of an automatic fit under way; the window shows how they ended once
// they have, one at a time. Application-modal and deleted when closed.
class MemoryWindow : public QDialog {
    Q_OBJECT
  public:
    MemoryWindow(workspace::FitWorker& fits, QString memoryPath, Platform& platform,
                 QWidget* parent = nullptr);

    // Reads the weights in force and shows them; a memory that cannot be read
    // is said so.
    void load();

    // The line that tells how a fit the student asked for ended, and why.
    static QString fitLine(const memory::FitReport& report);

    // The line that says which weights are in force.
    static QString weightsLine(const std::optional<memory::FittedWeights>& fitted,
                               const memory::FitSchedule& schedule);

    void fitNow();
    void useDefaultWeights();
    // Shows how a task of the fit worker ended.
    void showTaskDone(const workspace::FitDone& done);

  private:
    // While the student's ask is under way, neither button takes another.
    void showBusy(bool isBusy);

    QLabel* weightsLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* fitButton = nullptr;
    QPushButton* defaultsButton = nullptr;
    QPushButton* closeButton = nullptr;

    workspace::FitWorker& fits_;
    QString memoryPath_;
    Platform& platform_;
};
