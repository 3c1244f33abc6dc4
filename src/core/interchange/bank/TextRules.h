// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The rules by which Moodle's own importers read a text, which the readers
// and writers of its formats (Moodle XML and GIFT) keep and the QTI reader
// reads by too, and which files are pictures.
namespace interchange::bank {

// Moodle trims every text it imports of these characters at both ends:
// ASCII blanks and line ends, never a non-breaking blank.
bool isTrimmed(QChar c);
QStringView trimView(QStringView text);
QString trim(const QString& text);

// A short answer is a pattern: "*" matches anything and "\*" is a star.
// Escape makes a pattern that matches the text exactly; Unescape reads one
// back and tells whether it held a wildcard.
QString escapeStars(const QString& answer);
QString unescapeStars(const QString& pattern, bool* wildcard);

// Picture files by their extension; an embedded file of another kind is not
// taken as a question's picture.
bool isPictureName(const QString& name);

}  // namespace interchange::bank
