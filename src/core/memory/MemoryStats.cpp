// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/MemoryStats.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/ExamStore.h"
#include "core/exam/TextRules.h"
#include "core/memory/Guessing.h"

namespace memory {
namespace {

// The statistics' texts, for translation.
struct MemoryStats {
    // Gives the struct a static tr() whose translation context is MemoryStats, used by summaryLine
    // below.
    Q_DECLARE_TR_FUNCTIONS(MemoryStats)
};

// Keeps the display form of the question text up to its first CR or LF, so a text "Capital?\nPick
// one" gives "Capital?", and passes that through trimRight.
QString firstLine(const exam::ExamRecord& question) {
    QString text = exam::text::forDisplay(question.trimmed(exam::ExamField::QText));
    const auto end =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    // The distance to the first break is the length kept; with no break it is the whole length and
    // nothing is cut.
    text.truncate(end - text.cbegin());
    return exam::text::trimRight(text);
}

}  // namespace

// Works out each question's guess chance from the exam, then builds the table as the overload
// below does.
Stats makeStats(const exam::Exam& exam, const std::vector<std::optional<QuestionMemory>>& memory,
                qint64 nowMs, const Scheduler& scheduler) {
    return makeStats(exam, memory, nowMs, scheduler, guessChances(exam));
}

Stats makeStats(const exam::Exam& exam, const std::vector<std::optional<QuestionMemory>>& memory,
                qint64 nowMs, const Scheduler& scheduler, const std::vector<double>& guess) {
    Stats stats;
    stats.rows.reserve(exam.questions.size());
    // Total counts every question; seen, mastered and dueNow count only those asked.
    stats.summary.total = static_cast<qint32>(exam.questions.size());
    for (std::size_t i = 0; i < exam.questions.size(); ++i) {
        StatsRow row;
        row.number = static_cast<qint32>(i) + 1;
        row.text = firstLine(exam.questions[i]);
        // A memory vector shorter than the exam leaves the questions past its end unasked instead
        // of reading beyond it.
        const std::optional<QuestionMemory>* m = i < memory.size() ? &memory[i] : nullptr;
        // An entry with seen 0 is also treated as never asked, which keeps the division below from
        // dividing by zero.
        if (m && m->has_value() && (*m)->seen > 0) {
            const QuestionMemory& q = **m;
            row.asked = true;
            row.seen = q.seen;
            row.missed = q.missed;
            // Share answered right: seen 3, missed 1 gives 2 / 3 · 100, written as "66.67".
            const double right = static_cast<double>(q.seen - q.missed) / q.seen * 100.0;
            row.percent = QString::number(right, 'f', 2);
            row.lastMs = q.lastMs;
            row.lastRight = q.lastRight;
            row.dueNow = isDue(q, nowMs);
            row.dueMs = q.dueMs;
            row.mastered = scheduler.isMastered(q, nowMs);
            row.recall = scheduler.recallAt(q, nowMs);
            // A question with no guess chance given counts its chance of a guess as 0.
            row.rightChance = rightChance(row.recall, i < guess.size() ? guess[i] : 0.0);
            row.stability = q.stability;
            row.difficulty = q.difficulty;
            ++stats.summary.seen;
            if (row.mastered) ++stats.summary.mastered;
            if (row.dueNow) ++stats.summary.dueNow;
        }
        stats.rows.push_back(std::move(row));
    }
    return stats;
}

QString summaryLine(const StatsSummary& summary) {
    return MemoryStats::tr("Seen %1 of %2, mastered %3, due now %4")
        .arg(summary.seen)
        .arg(summary.total)
        .arg(summary.mastered)
        .arg(summary.dueNow);
}

// Moves the UTC instant into `zone`, then writes the offset by hand: an offset of -16200 seconds
// is 270 minutes, so "-04:30".
QString isoTime(qint64 ms, const QTimeZone& zone) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toTimeZone(zone);
    // Spelt out rather than Qt::ISODate, which writes "Z" for an offset of 0.
    const qint32 offset = local.offsetFromUtc();
    const qint32 minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Returned unchanged unless it holds a comma, quote, CR or LF; otherwise every quote is doubled
// and the whole wrapped, so a"b,c becomes "a""b,c".
QString csvField(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n')) {
        return s;
    }
    QString quoted = s;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray statsCsv(const std::vector<StatsRow>& rows, Bom bom, const QTimeZone& zone) {
    QString out = QStringLiteral(
        "question,text,seen,missed,percent,last_seen,due,recall,stability,"
        "difficulty,p_right,topic\r\n");
    for (const StatsRow& r : rows) {
        out += QString::number(r.number) + u',' + csvField(r.text) + u',';
        if (r.asked) {
            out += QString::number(r.seen) + u',' + QString::number(r.missed) + u',' + r.percent +
                   u',' + isoTime(r.lastMs, zone) + u',' +
                   (r.dueNow ? QStringLiteral("now") : isoTime(r.dueMs, zone)) + u',' +
                   QString::number(r.recall, 'f', 4) + u',' + QString::number(r.stability, 'f', 4) +
                   u',' + QString::number(r.difficulty, 'f', 4) + u',' +
                   QString::number(r.rightChance, 'f', 4);
        } else {
            // Eight commas make the nine empty fields seen through p_right, so every line keeps
            // the header's twelve columns.
            out += QStringLiteral(",,,,,,,,");
        }
        out += u',' + csvField(r.topic) + QStringLiteral("\r\n");
    }
    // Those three bytes are the UTF-8 byte order mark, put before the text only for Bom::With.
    QByteArray bytes = bom == Bom::With ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return bytes + out.toUtf8();
}

// The times use statsCsv's default zone, the system time zone.
exam::Status exportStatsCsv(const QString& path, const std::vector<StatsRow>& rows) {
    return exam::store::writeWholeFile(path, statsCsv(rows, Bom::With));
}

}  // namespace memory
