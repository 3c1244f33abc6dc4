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
    // `address` is the project's web site, which websiteLabel shows without
    // its final "/"; without one the label is hidden.
    explicit AboutWindow(Platform& platform, QWidget* parent = nullptr,
                         const QString& address = projectAddress());

    // Shows the window; it holds nothing to fill.
    void load();

    // The project's web address as the build sets it (QUANDREL_WEBSITE);
    // empty when it sets none.
    static QString projectAddress();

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
    QString address_;
};
