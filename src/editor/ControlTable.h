// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <span>

#include "widgets/Controls.h"
#include "widgets/MultiLineBox.h"
#include "widgets/Twips.h"

// An editor window's controls as data: one row a control, made in the
// table's order (which is also the order they stack in where they overlap).

enum class ControlKind { Label, Box, MultiLineBox, PlainTextBox, Option, Check, Frame, Button };

struct ControlRow {
    const char* name;
    ControlKind kind;
    // Marked with QT_TRANSLATE_NOOP in the window's context, or nullptr for none.
    const char* caption;
    const char* tip;
    // In twips, within the parent.
    int left, top, width, height;
    // The name of a frame made further up the table; nullptr for the window.
    const char* parent = nullptr;
};

namespace control_table {

inline QWidget* Make(QWidget* parent, ControlKind kind, const QString& caption) {
    switch (kind) {
        case ControlKind::Label:
            return new QLabel(caption, parent);
        case ControlKind::Box:
            return new QLineEdit(parent);
        case ControlKind::MultiLineBox:
            return new MultiLineBox(parent);
        case ControlKind::PlainTextBox:
            return new QPlainTextEdit(parent);
        case ControlKind::Option:
            return new QRadioButton(caption, parent);
        case ControlKind::Check:
            return new QCheckBox(caption, parent);
        case ControlKind::Frame:
            return new QGroupBox(caption, parent);
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            // Buttons use Arial 9.75 bold throughout.
            button->setFont(twips::ArialBold(9.75));
            return button;
        }
    }
    return nullptr;
}

}  // namespace control_table

// Makes every row's control in `window`. Captions and tips are translated in
// `context`, the window's own, where lupdate finds them marked; the few texts
// left unmarked (letters, arrows) have no translation and show as they are.
inline void MakeControls(QWidget* window, std::span<const ControlRow> rows, const char* context) {
    const auto translated = [context](const char* text) {
        return text ? QCoreApplication::translate(context, text) : QString();
    };
    for (const ControlRow& row : rows) {
        QWidget* parent = window;
        if (row.parent) parent = window->findChild<QWidget*>(QString::fromLatin1(row.parent));
        QWidget* w = control_table::Make(parent, row.kind, translated(row.caption));
        w->setObjectName(QString::fromLatin1(row.name));
        if (row.tip) w->setToolTip(translated(row.tip));
        twips::Place(w, row.left, row.top, row.width, row.height);
    }
}

// The control `name` of `window`, made from its table.
template <typename W>
W* TableControl(const QWidget* window, const QString& name) {
    W* w = window->findChild<W*>(name);
    Q_ASSERT(w);
    return w;
}
