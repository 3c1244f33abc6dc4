// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <optional>
#include <variant>

#include "widgets/Controls.h"
#include "widgets/LineList.h"
#include "widgets/QuestionPanel.h"
#include "widgets/Twips.h"

// A window's controls as data: one row per control, made in the order of the
// rows (which is also the order Tab visits them). Captions and tooltips are
// marked with QT_TRANSLATE_NOOP in the window's own context and translated
// here, so lupdate sees the same texts in the same context as a tr() call.
namespace controls {

// Where the made control goes; its kind follows from the member's type.
using Member = std::variant<QPushButton**, QLabel**, QCheckBox**, QGroupBox**, QLineEdit**,
                            LineList**, QuestionPanel**>;

struct Row {
    Member member;
    const char* name;
    const char* caption;              // none when null
    const char* tip;                  // none when null
    double left, top, width, height;  // twips
    // The frame the control sits in; the window itself when null.
    QGroupBox* const* frame = nullptr;
    // Buttons are Arial 9.75 bold; any other control takes its window's font
    // unless a font is given.
    std::optional<QFont> font = std::nullopt;
};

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
                } else if constexpr (std::is_same_v<W, QuestionPanel> ||
                                     std::is_same_v<W, LineList>) {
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
