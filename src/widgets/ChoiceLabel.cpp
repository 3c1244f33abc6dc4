// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ChoiceLabel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTextLayout>
#include <algorithm>

#include "core/exam/TextRules.h"

namespace {

const QChar kEllipsis(0x2026);

// The lines `text` takes at `width`, each without its trailing blanks: broken
// at its own line breaks and between words, or inside a word too long for a
// line.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width) {
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = laid.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        lines << exam::text::trimRight(part);
    }
    layout.endLayout();
    return lines;
}

}  // namespace

void ChoiceLabel::setChoice(const QString& text) {
    choice_ = text;
    setAccessibleDescription(text);
    fitChoice();
}

void ChoiceLabel::fitChoice() {
    const QFontMetricsF metrics(font(), this);
    const qreal width = contentsRect().width();
    // Lines are lineSpacing apart; the last needs only its own height.
    const int room = std::max(
        1,
        static_cast<int>((contentsRect().height() - metrics.height()) / metrics.lineSpacing()) + 1);
    QStringList lines = wrappedLines(choice_, font(), width);
    cut_ = lines.size() > room;
    if (cut_) {
        lines = lines.mid(0, room);
        QString& last = lines.back();
        while (!last.isEmpty() && metrics.horizontalAdvance(last + kEllipsis) > width) {
            last.chop(last.size() > 1 && last.back().isLowSurrogate() ? 2 : 1);
        }
        last = exam::text::trimRight(last) + kEllipsis;
    }
    // The lines are laid out here, so the label shows them as they are.
    setText(lines.join(u'\n'));
    setToolTip(cut_ ? choice_ : QString());
}

void ChoiceLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ChoiceLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!choice_.isEmpty()) fitChoice();
}

void ChoiceLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !choice_.isEmpty()) fitChoice();
}
