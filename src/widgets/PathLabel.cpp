// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/PathLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// Measuring and painting both use this option, so the lines counted are the lines drawn.
QTextOption wrapping() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The first and last characters of `text`, `keep` of them in all, joined by an ellipsis.
QString keepEnds(const QString& text, qsizetype keep) {
    const qsizetype head = keep / 2;
    // For example, keepEnds("abcdefgh", 5) has head 2 and gives "ab…fgh". The extra character of
    // an odd count goes to the end, which holds the file's name.
    return text.left(head) + QChar(0x2026) + text.right(keep - head);
}

}  // namespace

int PathLabel::linesNeeded(const QString& text) const {
    QTextLayout layout(text, font(), this);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the full content width. The loop ends when the layout has no text left,
        // so the count is the number of wrapped lines.
        line.setLineWidth(contentsRect().width());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QString PathLabel::shownText() const {
    const QString full = text();
    // room is at least one line, even when the label is shorter than a line of its font.
    const int room = std::max(1, contentsRect().height() / QFontMetrics(font()).lineSpacing());
    if (linesNeeded(full) <= room) return full;
    // Binary search for the most characters kept beside the ellipsis that still fit. low starts at
    // 0 (the ellipsis alone) and high at one fewer than the full text, which already failed. mid
    // rounds up, so low = mid always moves and the loop ends.
    qsizetype low = 0;
    qsizetype high = full.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (linesNeeded(keepEnds(full, mid)) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return keepEnds(full, low);
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // It draws shownText, not text(), so text() stays the whole path.
    painter.drawText(QRectF(contentsRect()), shownText(), wrapping());
}
