// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedPlatform.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <stdexcept>

// Records each message box, noting whether the wait cursor was up, then answers from the front of
// the queue; an empty queue answers OK, so a test queues answers only where OK is not wanted.
Platform::Answer ScriptedPlatform::message(QWidget* parent, const QString& text,
                                           const QString& title, Buttons buttons,
                                           std::optional<enum Answer> defaultButton) {
    lastParent = parent;
    messages.push_back(
        {text, title, buttons, QGuiApplication::overrideCursor() != nullptr, defaultButton});
    if (answers.empty()) return Answer::OK;
    const enum Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<Platform::FileChoice> ScriptedPlatform::openFileDialog(QWidget*,
                                                                     const QString& filter) {
    dialogFilters.push_back(filter);
    // Unlike message boxes, a file dialog with nothing queued throws, so an unexpected dialog
    // fails the test; a queued std::nullopt comes back as Cancel.
    if (files.empty()) throw std::logic_error("file dialog shown with no scripted answer");
    auto f = files.front();
    files.pop_front();
    return f;
}

std::optional<Platform::FileChoice> ScriptedPlatform::saveFileDialog(QWidget* parent,
                                                                     const QString& filter,
                                                                     const SaveStart& start) {
    saveStarts.push_back(start);
    // Save dialogs take their answers from the same queue as open dialogs, in the order the
    // dialogs appear.
    return openFileDialog(parent, filter);
}

bool ScriptedPlatform::printDialog(QWidget* parent, QPrinter& printer) {
    lastParent = parent;
    printDocNames << printer.docName();
    if (prints.empty()) throw std::logic_error("print dialog shown with no scripted answer");
    const std::optional<QString> path = prints.front();
    prints.pop_front();
    // Cancel leaves the printer untouched; a path switches it to PDF output at that file before
    // returning true.
    if (!path) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*path);
    return true;
}

void ScriptedPlatform::ChooseFile(const QString& path, const QString& filter) {
    // The choice carries the path's file name too, e.g. "/tmp/a/exam.dat" gives "exam.dat".
    files.push_back(FileChoice{path, QFileInfo(path).fileName(), filter});
}

QStringList ScriptedPlatform::MessageLines() const {
    QStringList lines;
    for (const Shown& m : messages) lines << m.title + QStringLiteral(": ") + m.text;
    return lines;
}
