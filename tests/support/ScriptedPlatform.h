// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "widgets/Platform.h"

// A platform for tests: records every message box and shell open, answers
// message boxes, file and print dialogs from queues, and keeps the clock fixed.
class ScriptedPlatform : public Platform {
  public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        bool busy = false;                         // shown while the wait cursor was up
        std::optional<enum Answer> defaultButton;  // none: the first button
    };

    Answer message(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                   std::optional<enum Answer> defaultButton = std::nullopt) override;
    std::optional<FileChoice> openFileDialog(QWidget* parent, const QString& filter) override;
    std::optional<FileChoice> saveFileDialog(QWidget* parent, const QString& filter,
                                             const SaveStart& start = {}) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    void shellOpen(const QString& target) override { opened.push_back(target); }
    QString programFolder() override { return folder; }
    QString dateText() override { return date; }
    QString timeText() override { return time; }
    quint64 clockSeed() override { return seed; }
    qint64 nowMs() override { return now; }
    // In UTC, whatever the machine's time zone.
    QString dateTimeText(qint64 ms) override {
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }

    // Queue the answer of the next message box (OK is given when none is queued).
    void QueueAnswer(enum Answer a) { answers.push_back(a); }
    // Queue the result of the next file dialog, with the description of the
    // filter chosen in it; std::nullopt is Cancel.
    void ChooseFile(const QString& path, const QString& filter = QString());
    void CancelDialog() { files.push_back(std::nullopt); }
    // Queue the answer of the next print dialog: write a PDF file at `path`,
    // or, with std::nullopt, Cancel.
    void PrintToPdf(const QString& path) { prints.push_back(path); }
    void CancelPrint() { prints.push_back(std::nullopt); }

    // The messages shown, as "title: text" lines, for compact assertions.
    QStringList MessageLines() const;
    void Clear() { messages.clear(); }

    std::vector<Shown> messages;
    std::deque<enum Answer> answers;
    std::deque<std::optional<FileChoice>> files;
    std::deque<std::optional<QString>> prints;
    QStringList printDocNames;  // the print job's name as each print dialog was shown it
    std::vector<QString> dialogFilters;
    std::vector<SaveStart> saveStarts;  // how each save dialog started
    QStringList opened;
    QWidget* lastParent = nullptr;
    QString folder = QStringLiteral("/opt/quandrel");  // the program's folder
    QString date = QStringLiteral("12/13/2026");
    QString time = QStringLiteral("10:20:30 AM");
    quint64 seed = 12345;
    qint64 now = 1797152400000;  // 2026-12-13 09:00 UTC, in ms
};
