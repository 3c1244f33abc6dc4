// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/HistoryProgress.h"

#include <algorithm>

#include "core/TextRules.h"

namespace history {

// Zero bytes become blanks before the right trim, so a name cut short with zero bytes and one
// padded with blanks compare as the same name; an all-zero name reads as empty.
QString NameOf(const HistoryRecord& record) {
    QString name = record.UserName();
    name.replace(QChar(0), u' ');
    return text::TrimRight(name);
}

QStringList Names(const std::vector<HistoryRecord>& records) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(records.size()));
    for (const HistoryRecord& r : records) names.append(NameOf(r));
    // Names are ordered without regard to case, and names equal but for case are ordered case by
    // case, so "Ann" and "ann" sit side by side in a fixed order; std::unique then drops only
    // exact repeats, so both of them stay.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<ProgressPoint> Progress(const std::vector<HistoryRecord>& records, bool everyone,
                                    const QString& name) {
    std::vector<ProgressPoint> points;
    points.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HistoryRecord& r = records[i];
        // Only the filter skips records; `i` still counts every record, so a point's record is its
        // place in the whole file, not among the points.
        if (!everyone && NameOf(r) != name) continue;
        const qint16 total = r.TotalQuestions();
        // A record of no questions gives 0 rather than a division by zero; 7 right of 10 gives
        // 70.0.
        const double percent =
            total == 0 ? 0.0 : static_cast<double>(r.RightAnswers()) / total * 100.0;
        points.push_back({percent, static_cast<qint32>(i)});
    }
    return points;
}

}  // namespace history
