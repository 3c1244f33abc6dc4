// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

#include "widgets/Platform.h"

// The real desktop: QMessageBox, QFileDialog, QPrintDialog, QDesktopServices and QDateTime.
class QtPlatform : public Platform {
  public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                   std::optional<Answer> defaultButton = std::nullopt) override;
    std::optional<FileChoice> openFileDialog(QWidget* parent, const QString& filter) override;
    std::optional<FileChoice> saveFileDialog(QWidget* parent, const QString& filter,
                                             const SaveStart& start = {}) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void shellOpen(const QString& target) override;
    QString programFolder() override;
    QString dateText() override;
    QString timeText() override;
    quint64 clockSeed() override;
};

// What the shell is asked to open for a document path or a web address.
QUrl shellUrl(const QString& target);
