// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history/HistoryExport.h"

#include "core/exam/ExamStore.h"
#include "core/exam/TextRules.h"

namespace history {
namespace {

QString field(QString s) {
    // A record cut short reads its missing bytes as zero; like the viewer,
    // the export shows them as blanks.
    s.replace(QChar(0), u' ');
    // The blanks are replaced first, so blanks left in place of a record's missing tail are
    // trimmed with the rest.
    s = exam::text::trimRight(s);
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\r') || s.contains(u'\n')) {
        // Quotation marks inside a field are doubled before the field is wrapped: a"b becomes
        // "a""b".
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        s = u'"' + s + u'"';
    }
    return s;
}

}  // namespace

QByteArray csvText(const std::vector<HistoryRecord>& records) {
    QString out = QStringLiteral("name,date,time,total,right,percent\r\n");
    for (const HistoryRecord& r : records) {
        const qint16 total = r.totalQuestions();
        const qint16 right = r.rightAnswers();
        // A record of no questions gives 0 rather than dividing by zero.
        const double percent = total == 0 ? 0.0 : static_cast<double>(right) / total * 100.0;
        out += field(r.userName()) + u',' + field(r.takenDate()) + u',' + field(r.takenTime()) +
               u',' + QString::number(total) + u',' + QString::number(right) + u',' +
               QString::number(percent, 'f', 2) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

exam::Status exportCsv(const QString& path, const std::vector<HistoryRecord>& records) {
    // The byte order mark goes in front here only, so csvText itself gives plain UTF-8 without it.
    return exam::store::writeWholeFile(path, QByteArrayLiteral("\xEF\xBB\xBF") + csvText(records));
}

}  // namespace history
