// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/TopicPath.h"

namespace exam {

namespace {

// The separator shown() puts between levels: a "›" with a blank on either side.
const QString kShownSeparator = QStringLiteral(" \u203A ");

}  // namespace

TopicPath::TopicPath(const QStringList& levels) {
    for (const QString& level : levels) {
        const QString trimmed = level.trimmed();
        if (!trimmed.isEmpty()) levels_.append(trimmed);
    }
}

TopicPath TopicPath::fromFileForm(const QString& text) {
    // Left to right: "//" is a slash inside a level, a single "/" ends one.
    QStringList levels;
    QString level;
    // Read left to right, "a//b/c" gives the levels "a/b" and "c", and "a///b" gives "a/" and "b".
    // A slash at the very end leaves an empty last level, which the constructor drops.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'/') {
            level += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'/') {
            level += u'/';
            ++i;
        } else {
            levels.append(level);
            level.clear();
        }
    }
    // The last level is appended even when empty. The constructor trims it and leaves it out, so
    // "" and "/" both give an empty path.
    levels.append(level);
    return TopicPath(levels);
}

QString escapedLevel(const QString& level) {
    QString escaped = level;
    return escaped.replace(u'/', QStringLiteral("//"));
}

QString TopicPath::fileForm() const {
    QStringList escaped;
    escaped.reserve(levels_.size());
    for (const QString& level : levels_) escaped.append(escapedLevel(level));
    return escaped.join(u'/');
}

QString TopicPath::shown() const { return levels_.join(kShownSeparator); }

TopicPath TopicPath::prefix(int depth) const {
    TopicPath p;
    p.levels_ = levels_.mid(0, depth);
    return p;
}

bool TopicPath::isUnder(const TopicPath& node) const {
    // A node with more levels cannot hold this path. An empty node skips the loop and holds every
    // path.
    if (node.levels_.size() > levels_.size()) return false;
    for (qsizetype i = 0; i < node.levels_.size(); ++i) {
        if (levels_[i] != node.levels_[i]) return false;
    }
    return true;
}

}  // namespace exam
