// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <stdexcept>
#include <string>

// A window's control found by its object name, as a user finds it by its
// caption. Windows keep their controls private; tests reach them this way.
// A missing control fails the test with the control's name (GoogleTest
// reports the exception) rather than crashing on a null pointer.
template <typename W>
W* Control(const QObject& window, const QString& name) {
    W* found = window.findChild<W*>(name);
    if (!found) {
        throw std::runtime_error("no control named " + name.toStdString() + " of that kind in " +
                                 window.objectName().toStdString());
    }
    return found;
}

template <typename W>
W* Control(const QObject* window, const QString& name) {
    return Control<W>(*window, name);
}

// One of a row of like controls, named like "choiceLabels_2".
template <typename W>
W* Control(const QObject& window, const QString& name, int index) {
    return Control<W>(window, QStringLiteral("%1_%2").arg(name).arg(index));
}

// The controls tests reach most, by their kind and object name.
inline QPushButton* Button(const QObject& window, const QString& name) {
    return Control<QPushButton>(window, name);
}
inline QPushButton* Button(const QObject* window, const QString& name) {
    return Button(*window, name);
}
inline QLabel* Label(const QObject& window, const QString& name) {
    return Control<QLabel>(window, name);
}
inline QLabel* Label(const QObject* window, const QString& name) { return Label(*window, name); }
// A one-line text box.
inline QLineEdit* Box(const QObject& window, const QString& name) {
    return Control<QLineEdit>(window, name);
}
inline QLineEdit* Box(const QObject* window, const QString& name) { return Box(*window, name); }
inline QGroupBox* Group(const QObject& window, const QString& name) {
    return Control<QGroupBox>(window, name);
}
inline QAction* Action(const QObject& window, const QString& name) {
    return Control<QAction>(window, name);
}
inline QMenu* Menu(const QObject& window, const QString& name) {
    return Control<QMenu>(window, name);
}

// Controls that several windows name alike.
inline QPushButton* CloseButton(const QObject& window) {
    return Button(window, QStringLiteral("closeButton"));
}
inline QPushButton* CloseButton(const QObject* window) { return CloseButton(*window); }
// The exam's description, in the main window and the exam properties.
inline QPlainTextEdit* DescriptionBox(const QObject& window) {
    return Control<QPlainTextEdit>(window, QStringLiteral("descriptionBox"));
}
inline QPlainTextEdit* DescriptionBox(const QObject* window) { return DescriptionBox(*window); }
// The name a run's score goes into the history under, in the results window.
inline QLineEdit* NameBox(const QObject& window) { return Box(window, QStringLiteral("nameBox")); }
inline QLineEdit* NameBox(const QObject* window) { return NameBox(*window); }
