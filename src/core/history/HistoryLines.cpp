// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history/HistoryLines.h"

#include <QCoreApplication>

#include "core/exam/TextRules.h"

namespace history {
namespace {

// Zero bytes (a record cut short) would break the columns; they show as blanks.
QString shown(QString s) {
    s.replace(QChar(0), u' ');
    return s;
}

}  // namespace

QString historyLine(const HistoryRecord& record) {
    const QString field = shown(record.userName());
    const QString trimmed = exam::text::trimRight(field);
    const QString name = trimmed.size() > HistoryRecord::kUserNameWidth - 1
                             ? field
                             : trimmed.leftJustified(HistoryRecord::kUserNameWidth, u' ');

    const qint16 right = record.rightAnswers();
    const qint16 total = record.totalQuestions();
    QString score = QCoreApplication::translate("HistoryLines", "Score: %1 out of %2")
                        .arg(QString::number(right), QString::number(total));
    if (score.size() < 19) score += u' ';
    // A record of no questions is never written here, but a foreign or cut
    // file may hold one.
    const double fraction = total == 0 ? 0.0 : static_cast<double>(right) / total;

    return name + shown(record.takenDate()) + QStringLiteral("  ") + shown(record.takenTime()) +
           u' ' + score + QStringLiteral(" (") + exam::text::percentShown(fraction) + u')';
}

QStringList historyLines(const std::vector<HistoryRecord>& records) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(records.size()));
    for (const HistoryRecord& r : records) lines.append(historyLine(r));
    return lines;
}

}  // namespace history
