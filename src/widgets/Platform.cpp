// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Platform.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

QString Platform::dateTimeText(qint64 ms) {
    // The user's locale's short form; fromMSecsSinceEpoch gives local time.
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

QString toQtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are read in description–pattern pairs. A trailing part with no pattern is dropped; for
    // example, "A|*.a|B" gives only "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        // Turns "*.txt;*.csv" into "*.txt *.csv", the separator Qt's filters use.
        patterns.replace(u';', u' ');
        out << (description.contains(u'(') ? description
                                           : description + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}

QString filterDescription(const QString& filter, const QString& qtSelected) {
    const QStringList parts = filter.split(u'|');
    const QStringList shown = toQtFilter(filter).split(QStringLiteral(";;"));
    // shown[i] was built from pair i, so its description as written is parts[2 * i].
    for (qsizetype i = 0; i < shown.size() && 2 * i < parts.size(); ++i) {
        if (shown[i] == qtSelected) return parts[2 * i];
    }
    return QString();
}

Platform::FileChoice withExtension(const Platform::FileChoice& choice, const QString& extension) {
    // The comparison ignores case, so "a.CSV" is kept as is, while "a" becomes "a.csv" with its
    // name updated to match.
    if (choice.path.endsWith(extension, Qt::CaseInsensitive)) return choice;
    Platform::FileChoice out = choice;
    out.path += extension;
    out.name = QFileInfo(out.path).fileName();
    return out;
}
