// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

#include "widgets/Platform.h"

// The real desktop: QMessageBox, QFileDialog, QPrintDialog, QDesktopServices and QDateTime.
class QtPlatform : public Platform {
  public:
    Answer Message(QWidget* parent, const QString& text, const QString& title,
                   Buttons buttons) override;
    std::optional<FileChoice> OpenFileDialog(QWidget* parent, const QString& filter) override;
    std::optional<FileChoice> SaveFileDialog(QWidget* parent, const QString& filter) override;
    bool PrintDialog(QWidget* parent, QPrinter& printer) override;
    void ShellOpen(const QString& target) override;
    QString ProgramFolder() override;
    QString DateText() override;
    QString TimeText() override;
    quint64 ClockSeed() override;
};

// What the shell is asked to open for a document path or a web address.
QUrl ShellUrl(const QString& target);
