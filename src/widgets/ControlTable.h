// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

// A window's controls as data: one row per control (the member it goes to,
// name, caption, tooltip, place and size), made in the order of the rows,
// which is also the order Tab visits them and the order they stack in where
// they overlap. Captions and tooltips are
// marked with QT_TRANSLATE_NOOP in the window's own context and translated
// here, so lupdate sees the same texts in the same context as a tr() call.
namespace controls {

// The kinds made with a caption: those built from a text. A multi-line box's
// text is content, not a caption.
template <typename W>
constexpr bool kCaptioned =
    std::is_constructible_v<W, const QString&, QWidget*> && !std::is_base_of_v<QPlainTextEdit, W>;

// Where the made control goes: the window's member of any control kind,
// its own kinds included; the kind made follows from the member's type.
class Member {
  public:
    // Not explicit: a row names its member plainly, as `&okButton`.
    template <std::derived_from<QWidget> W>
    Member(W** member) : member_(member), make_(&makeInto<W>) {}

    QWidget* make(QWidget* parent, const QString& name, const QString& caption) const {
        return make_(member_, parent, name, caption);
    }

  private:
    template <typename W>
    static QWidget* makeInto(void* member, QWidget* parent, const QString& name,
                             const QString& caption) {
        W* w = nullptr;
        if constexpr (kCaptioned<W>) {
            w = ::make<W>(parent, name, caption);
        } else {
            w = ::make<W>(parent, name);
        }
        // Buttons use Arial 9.75 bold throughout.
        if constexpr (std::is_base_of_v<QPushButton, W>) w->setFont(twips::arialBold(9.75));
        // An editable list, or a box of numbers, dates or times, names the
        // text box inside it as itself.
        if constexpr (std::is_base_of_v<QComboBox, W> || std::is_base_of_v<QAbstractSpinBox, W>)
            a11y::nameTextBoxAsBox(w);
        *static_cast<W**>(member) = w;
        return w;
    }

    void* member_;
    QWidget* (*make_)(void*, QWidget*, const QString&, const QString&);
};

// A row without a place: a layout places the control, or the window's own
// code once it knows the size (a menu bar's height, a picture's size).
inline constexpr double kUnplaced = -1;

struct Row {
    Member member;
    const char* name;  // none when null
    // Marked with QT_TRANSLATE_NOOP in the window's context; none when null.
    // The few unmarked ones (letters, arrows, the program's name) have no
    // translation.
    const char* caption = nullptr;
    const char* tip = nullptr;
    // Twips, within the frame or the window; kUnplaced leaves the place alone.
    double left = kUnplaced, top = 0, width = 0, height = 0;
    // The frame the control sits in; the window itself when null.
    QGroupBox* const* frame = nullptr;
    // Buttons are Arial 9.75 bold; any other control takes its window's font
    // unless a font is given. windowFont() gives a button its window's font.
    std::optional<QFont> font = std::nullopt;
};

// The font that sets nothing of its own, so the control takes its window's.
inline QFont windowFont() { return QFont(); }

// Makes every row's control in `window` and sets its member.
inline void make(QWidget* window, const char* context, std::initializer_list<Row> rows) {
    const auto text = [context](const char* source) {
        return source ? QCoreApplication::translate(context, source) : QString();
    };
    for (const Row& row : rows) {
        QWidget* parent = row.frame ? *row.frame : window;
        QWidget* made = row.member.make(parent, QString::fromLatin1(row.name), text(row.caption));
        if (row.tip) made->setToolTip(text(row.tip));
        if (row.font) made->setFont(*row.font);
        if (row.left != kUnplaced) twips::place(made, row.left, row.top, row.width, row.height);
    }
}

}  // namespace controls
