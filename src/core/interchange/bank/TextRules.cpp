// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/bank/TextRules.h"

#include <QStringList>

namespace interchange::bank {

// Exactly six characters count as blanks: space, tab, line feed, carriage return, NUL and vertical
// tab; a form feed or a non-breaking space is kept.
bool isTrimmed(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0) || c == QChar(0x0B);
}

// Both ends are scanned inward. "  ab\t" gives begin 2 and end 4, so the view is "ab". A text made
// only of blanks stops with begin at end and gives an empty view.
QStringView trimView(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

QString trim(const QString& text) {
    const QStringView trimmed = trimView(text);
    // Nothing to trim: the text is shared, not copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

// Only stars are escaped, so "a*b" becomes "a\*b". A backslash already in the answer is left as it
// stands.
QString escapeStars(const QString& answer) {
    QString pattern = answer;
    pattern.replace(u'*', QStringLiteral("\\*"));
    return pattern;
}

QString unescapeStars(const QString& pattern, bool* wildcard) {
    // Moodle splits the pattern at every star without a backslash before
    // it, then reads "\*" in the pieces as a star.
    bool found = false;
    // Any star not directly after a backslash counts as a wildcard. In "a\*b*" the second star
    // counts, so found is true and the answer becomes "a*b*".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'*' && (i == 0 || pattern[i - 1] != u'\\')) found = true;
    }
    if (wildcard) *wildcard = found;
    QString answer = pattern;
    answer.replace(QStringLiteral("\\*"), QStringLiteral("*"));
    return answer;
}

bool isPictureName(const QString& name) {
    static const QStringList kExtensions = {
        QStringLiteral("bmp"),  QStringLiteral("gif"), QStringLiteral("ico"),
        QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("pbm"),
        QStringLiteral("pgm"),  QStringLiteral("png"), QStringLiteral("ppm"),
        QStringLiteral("svg"),  QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("webp"), QStringLiteral("xbm"), QStringLiteral("xpm"),
    };
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at 0, as in ".png", or no dot at all (-1) is no picture. The extension is compared
    // without case, so "x.PNG" is a picture.
    return dot > 0 && kExtensions.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

}  // namespace interchange::bank
