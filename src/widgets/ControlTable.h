// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <optional>
#include <variant>

#include "widgets/Controls.h"
#include "widgets/LineList.h"
#include "widgets/MultiLineBox.h"
#include "widgets/PathLabel.h"
#include "widgets/QuestionPanel.h"
#include "widgets/Twips.h"

// A window's controls as data: one row per control (the member it goes to,
// name, caption, tooltip, place and size), made in the order of the rows,
// which is also the order Tab visits them and the order they stack in where
// they overlap. Captions and tooltips are
// marked with QT_TRANSLATE_NOOP in the window's own context and translated
// here, so lupdate sees the same texts in the same context as a tr() call.
namespace controls {

// Where the made control goes; its kind follows from the member's type.
using Member =
    std::variant<QPushButton**, QLabel**, PathLabel**, QCheckBox**, QRadioButton**, QGroupBox**,
                 QLineEdit**, MultiLineBox**, QPlainTextEdit**, LineList**, QuestionPanel**>;

// The kinds made without a caption: their text is content, not a caption.
template <typename W>
constexpr bool kUncaptioned = std::is_same_v<W, QuestionPanel> || std::is_same_v<W, LineList> ||
                              std::is_same_v<W, MultiLineBox> || std::is_same_v<W, QPlainTextEdit>;

struct Row {
    Member member;
    const char* name;
    // Marked with QT_TRANSLATE_NOOP in the window's context; none when null.
    // The few unmarked ones (letters, arrows) have no translation.
    const char* caption;
    const char* tip;
    double left, top, width, height;  // twips, within the frame or the window
    // The frame the control sits in; the window itself when null.
    QGroupBox* const* frame = nullptr;
    // Buttons are Arial 9.75 bold; any other control takes its window's font
    // unless a font is given.
    std::optional<QFont> font = std::nullopt;
};

// Makes every row's control in `window` and sets its member.
inline void Make(QWidget* window, const char* context, std::initializer_list<Row> rows) {
    const auto text = [context](const char* source) {
        return source ? QCoreApplication::translate(context, source) : QString();
    };
    for (const Row& row : rows) {
        QWidget* parent = row.frame ? *row.frame : window;
        const QString name = QString::fromLatin1(row.name);
        QWidget* made = std::visit(
            [&](auto** member) -> QWidget* {
                using W = std::remove_pointer_t<std::remove_pointer_t<decltype(member)>>;
                W* w = nullptr;
                if constexpr (std::is_same_v<W, QPushButton>) {
                    w = MakeButton(parent, name, text(row.caption), text(row.tip));
                } else if constexpr (kUncaptioned<W>) {
                    w = ::Make<W>(parent, name);
                } else {
                    w = ::Make<W>(parent, name, text(row.caption));
                }
                *member = w;
                return w;
            },
            row.member);
        if (row.tip && !std::holds_alternative<QPushButton**>(row.member)) {
            made->setToolTip(text(row.tip));
        }
        if (row.font) made->setFont(*row.font);
        twips::Place(made, row.left, row.top, row.width, row.height);
    }
}

}  // namespace controls
