// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/MultiLineBox.h"

#include <QTextCursor>
#include <algorithm>

#include "widgets/Controls.h"

MultiLineBox::MultiLineBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Every document change, whether typed, pasted or set from code, reaches cutInsertion, which
    // trims the text back to max_.
    connect(document(), &QTextDocument::contentsChange, this, &MultiLineBox::cutInsertion);
}

void MultiLineBox::setMaxLength(int length) {
    max_ = length;
    // Setting the current text again applies a lowered limit to what the box already holds.
    // setText leaves the text alone when nothing needs cutting.
    setText(text());
}

int MultiLineBox::storedLength(const QString& text) {
    // Each "\n" counts twice because it is stored as two characters. For example, "ab\ncd" has 5
    // characters and a stored length of 6.
    return static_cast<int>(text.size() + text.count(u'\n'));
}

QString MultiLineBox::text() const { return boxText(this); }

QString MultiLineBox::cutToLimit(const QString& text) const {
    // Keeps characters from the start while they fit, and drops a break whole when it would need
    // two places and only one is left. For example, with max_ 4, "abc\nd" keeps a, b and c (3);
    // the break would make 5, so "abc" is kept.
    if (max_ <= 0 || storedLength(text) <= max_) return text;
    int stored = 0;
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        const int width = text.at(keep) == u'\n' ? 2 : 1;
        if (stored + width > max_) break;
        stored += width;
    }
    return text.left(keep);
}

void MultiLineBox::setText(const QString& value) {
    const QString cut = cutToLimit(value);
    // Skips setPlainText when nothing changes, so no contentsChange or textChanged is raised.
    if (cut == text()) return;
    setPlainText(cut);
}

// Cuts what was just inserted, from its end, until the text fits again.
void MultiLineBox::cutInsertion(int position, int, int added) {
    // cutting_ stops re-entry, because removing text here raises contentsChange again.
    if (cutting_ || max_ <= 0) return;
    const QString all = text();
    int over = storedLength(all) - max_;
    if (over <= 0) return;
    const int end = std::min<int>(position + added, static_cast<int>(all.size()));
    int start = end;
    // Walks back from the end of the insertion and never past its start, so text that was there
    // before stays. For example, with max_ 5, inserting "de\n" after "abc" gives a stored length
    // of 7 (over by 2); the break alone covers 2, so "abcde" remains.
    while (over > 0 && start > position) {
        --start;
        over -= all.at(start) == u'\n' ? 2 : 1;
    }
    cutting_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cutting_ = false;
    // Text set from code may still be too long where the insertion was not at
    // the end of what it replaced.
    if (storedLength(text()) > max_) {
        cutting_ = true;
        // cutToLimit trims from the end of the whole text. The guard stays set so that this reset
        // does not re-enter.
        setPlainText(cutToLimit(text()));
        cutting_ = false;
    }
}
