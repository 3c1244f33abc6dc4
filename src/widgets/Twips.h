// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <QtMath>

// Window layouts are given in twips: 15 twips make one pixel at 96 dpi, and
// Qt scales the pixels on high-DPI screens.
namespace twips {

inline int px(double t) { return qRound(t / 15.0); }

// Moves and sizes a control; all four values in twips.
inline void place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// A fixed-size window whose inner area is the given size in twips.
inline void fixSize(QWidget* window, double width, double height) {
    window->setFixedSize(px(width), px(height));
}

inline QFont font(const QString& family, double points, bool bold = false, bool underline = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

inline QFont arialBold(double points = 9.75) { return font(QStringLiteral("Arial"), points, true); }
inline QFont arial(double points = 9.75) { return font(QStringLiteral("Arial"), points); }
inline QFont arialBlack(double points, bool bold = false) {
    return font(QStringLiteral("Arial Black"), points, bold);
}

}  // namespace twips
