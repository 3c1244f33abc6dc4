// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class Platform;

// The About window. It is application-modal and deletes itself when closed;
// the main window opens it with load(), which only shows it, so no nested
// event loop runs.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(Platform& platform, QWidget* parent = nullptr);

    // Shows the window; it holds nothing to fill.
    void load();

    // The project's web site; websiteLabel shows it without the final "/".
    static inline const QString kProjectAddress = QStringLiteral("https://quandrel.example/");

    void closeWindow();
    void openWebsite();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* websiteLabel = nullptr;
    QLabel* freewareLabel = nullptr;
    QLabel* shareLabel = nullptr;
    QPushButton* okButton = nullptr;

    // Hands a document path or a web address to the desktop's default action.
    void openExternally(const QString& target);

    Platform& platform_;
};
