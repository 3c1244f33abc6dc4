// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include "core/exam/ExamRecord.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace workspace {
class ExamWorkspace;
}
class Platform;
class EditorHost;

// The exam properties window: edits the header record of the exam's file and
// saves it straight back through the workspace, apart from the questions; the
// exam in memory takes the header the file holds. It works on the exam New or
// Import stages while there is one, else on the loaded exam. In Save mode (a
// new exam) it can only be left by saving or by its frame's close box.
//
// It closes with Accepted after a save and Rejected otherwise; its opener
// continues from the finished signal.
class ExamPropertiesWindow : public QDialog {
    Q_OBJECT
  public:
    ExamPropertiesWindow(workspace::ExamWorkspace& workspace, Platform& platform, EditorHost& host,
                         QWidget* parent = nullptr);

    // Creates the window over `opener`, application-modal and deleted on close,
    // runs its load step and shows it.
    static ExamPropertiesWindow* open(workspace::ExamWorkspace& workspace, Platform& platform,
                                      EditorHost& host, QWidget* opener, bool saveMode = false);

    void setSaveMode(bool saveMode);
    bool headerIsValid();

  signals:
    // The header was saved: the main window's summary must be written again.
    void summaryChanged();

  public:
    // Fills the boxes from the header the exam's file holds. In Save mode (a
    // new exam) the window can only be left by saving or by its close box.
    void load(bool saveMode = false);

    // What the buttons and options do.
    void saveHeader();
    void closeProperties();

    // Whether a box changed since the load; Close answered No drops the changes.
    bool isModified() const { return boxesChanged; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Controls, named for what they do; each one's object name is its member name.
    QLabel* examNameLabel = nullptr;
    QLineEdit* examNameBox = nullptr;
    QLabel* authorLabel = nullptr;
    QLineEdit* authorBox = nullptr;
    QLabel* versionLabel = nullptr;
    QLineEdit* versionBox = nullptr;
    QLabel* descriptionLabel = nullptr;
    QPlainTextEdit* descriptionBox = nullptr;
    QLabel* passLabel = nullptr;
    QLineEdit* passBox = nullptr;
    QLabel* questionCountLabel = nullptr;
    QLineEdit* questionCountBox = nullptr;
    QLabel* timeLimitLabel = nullptr;
    QLineEdit* timeLimitBox = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The window's own copy of record 1, and whether a box changed since the load.
    exam::ExamRecord headerRecord;
    bool boxesChanged = false;

    void markChanged();

    workspace::ExamWorkspace& workspace_;
    Platform& platform_;
    bool saved_ = false;
};
