// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QString>
#include <QTextDocument>
#include <QWidget>

// What the windows share for their controls. Windows make them through the
// control table (widgets/ControlTable.h), which names each control for its
// design name and gives it the design's caption, tooltip, place and font.

// A control of kind W, with a caption for the kinds that carry one.
template <typename W>
W* make(QWidget* parent, const QString& name) {
    W* w = new W(parent);
    w->setObjectName(name);
    return w;
}

template <typename W>
W* make(QWidget* parent, const QString& name, const QString& caption) {
    W* w = new W(caption, parent);
    w->setObjectName(name);
    return w;
}

// The text of a multi-line box exactly as typed, with "\n" line breaks.
// toPlainText() would also turn non-breaking blanks into plain ones, which
// would change what a shared exam file holds.
inline QString boxText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

// Places a window in the centre of the screen's free area (the primary screen
// unless told otherwise). Windows call it once their size is fixed.
inline void centreOnScreen(QWidget* window, const QScreen* screen = nullptr) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}
