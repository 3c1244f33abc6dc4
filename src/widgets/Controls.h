// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTextDocument>

#include "widgets/Twips.h"

// Controls as the windows make them: named for their design name, with the
// design's caption, tooltip and font.

inline QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                         const QString& tip, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setToolTip(tip);
    label->setFont(font);
    return label;
}

inline QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                         const QFont& font) {
    return MakeLabel(parent, name, text, QString(), font);
}

// Buttons use Arial 9.75 bold throughout.
inline QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                               const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFont(twips::ArialBold(9.75));
    return button;
}

// A button placed at once; position and size in twips.
inline QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                               const QString& tip, int left, int top, int width, int height) {
    QPushButton* button = MakeButton(parent, name, caption, tip);
    twips::Place(button, left, top, width, height);
    return button;
}

// The text of a multi-line box exactly as typed, with "\n" line breaks.
// toPlainText() would also turn non-breaking blanks into plain ones, which
// would change what a shared exam file holds.
inline QString BoxText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return text;
}

// Places a window in the centre of the screen's free area (the primary screen
// unless told otherwise). Windows call it once their size is fixed.
inline void CentreOnScreen(QWidget* window, const QScreen* screen = nullptr) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}
