// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label for a file path over the lines its height gives. Its text stays the
// whole path, for screen readers and for code that reads it; what it draws
// wraps at word boundaries where it can and anywhere where it must, and a path
// too long for the lines gives up its middle, so that the start and the file's
// own name stay in view and no line is cut through.
class PathLabel : public QLabel {
  public:
    using QLabel::QLabel;

    // The text as drawn at the label's present size and font.
    QString shownText() const;
    // How many lines `text` takes at the label's width.
    int linesNeeded(const QString& text) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
