// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/WholeTextLabel.h"

#include <QFontMetricsF>
#include <QResizeEvent>
#include <QTextLayout>
#include <cmath>

#include "core/exam/TextRules.h"

namespace {

// The lines `text` takes at `width`, each without its trailing blanks: broken
// at its own line breaks and between words, or inside a word too long for a
// line.
QStringList wrappedLines(const QString& text, const QFont& font, QPaintDevice* device,
                         qreal width) {
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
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

WholeTextLabel::WholeTextLabel(QWidget* parent) : QLabel(parent) {
    // The label's own indent would move the text off the area the lines are
    // laid out for; a margin gives a framed label its room instead.
    setIndent(0);
}

WholeTextLabel::WholeTextLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setIndent(0);
}

void WholeTextLabel::setWholeText(const QString& text) {
    whole_ = text;
    laidWidth_ = -1;
    layLines();
}

QRect WholeTextLabel::textArea() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

int WholeTextLabel::neededHeight() const {
    if (lines_ == 0) return 0;
    const QRect area = textArea();
    const QFontMetricsF metrics(font(), const_cast<WholeTextLabel*>(this));
    // Lines are lineSpacing apart; the last needs only its own height.
    const qreal laid = (lines_ - 1) * metrics.lineSpacing() + metrics.height();
    // What the label paints, measured as it paints it, in whole pixels. The
    // room below is ample, and small enough for the text engine's fixed point.
    const QRect painted =
        fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20), alignment(), text());
    const int text = std::max(static_cast<int>(std::ceil(laid)), painted.height());
    return height() - area.height() + text;
}

void WholeTextLabel::layLines() {
    const int width = textArea().width();
    if (width == laidWidth_) return;
    laidWidth_ = width;
    if (whole_.isEmpty()) {
        lines_ = 0;
        if (!text().isEmpty()) setText(QString());
        return;
    }
    const QStringList lines = wrappedLines(whole_, font(), this, width);
    lines_ = static_cast<int>(lines.size());
    setText(lines.join(u'\n'));
}

void WholeTextLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!whole_.isEmpty()) layLines();
}

void WholeTextLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !whole_.isEmpty()) {
        laidWidth_ = -1;
        layLines();
    }
}
