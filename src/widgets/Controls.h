// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTextDocument>

#include "widgets/Twips.h"

// The one family of control-making helpers every window uses: each control is
// named for its design name and gets the design's caption, tooltip and, where
// the design sets one, font; otherwise it takes its window's font. Positions
// are set with twips::Place.

// A control of kind W, with a caption for the kinds that carry one.
template <typename W>
W* Make(QWidget* parent, const QString& name) {
    W* w = new W(parent);
    w->setObjectName(name);
    return w;
}

template <typename W>
W* Make(QWidget* parent, const QString& name, const QString& caption) {
    W* w = new W(caption, parent);
    w->setObjectName(name);
    return w;
}

// A label in its window's font.
inline QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    return Make<QLabel>(parent, name, text);
}

inline QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                         const QString& tip, const QFont& font) {
    QLabel* label = Make<QLabel>(parent, name, text);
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
    auto* button = Make<QPushButton>(parent, name, caption);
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

// A one-line text box; the label, if any, becomes its buddy, so the label's
// access key moves to the box.
inline QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& tip,
                          QLabel* label = nullptr) {
    auto* box = Make<QLineEdit>(parent, name);
    box->setToolTip(tip);
    if (label) label->setBuddy(box);
    return box;
}

inline QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption) {
    return Make<QGroupBox>(parent, name, caption);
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
