// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QUrl;
class Platform;

// The manual, read in a window of the program's own, so that it opens on any
// desktop, with or without a web browser: its chapter links and pictures work,
// Back returns to where the reader was and Find (Ctrl+F) looks for a text. The
// window is modeless and resizable, and deletes itself when closed.
class ManualWindow : public QDialog {
    Q_OBJECT
  public:
    ManualWindow(Platform& platform, QWidget* parent = nullptr);

    // The manual in the user's language in the program's folder (the manual
    // of help/help_<language>.htm where there is one, else help/help.htm).
    static QString manualFile(const QString& programFolder);

    // Shows the manual at `path`. False, with a message shown, when there is
    // no such file.
    bool load(const QString& path);

    // What the controls do.
    void goBack();
    // Focuses the find box with its text selected.
    void startFind();
    // Finds the find box's text after the place found last (before it when
    // `backwards`), from the other end once an end is reached.
    void findNext(bool backwards = false);
    // Opens the manual's own links here and any other address with the desktop.
    void followLink(const QUrl& target);

  private:
    QPushButton* backButton = nullptr;
    QLabel* findLabel = nullptr;
    QLineEdit* findBox = nullptr;
    QPushButton* findNextButton = nullptr;
    QLabel* notFoundLabel = nullptr;
    QTextBrowser* manualBrowser = nullptr;

    Platform& platform_;
};
