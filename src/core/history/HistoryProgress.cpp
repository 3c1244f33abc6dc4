// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history/HistoryProgress.h"

#include <QSet>
#include <algorithm>

#include "core/exam/TextRules.h"

namespace history {

// Zero bytes become blanks before the trailing blanks are trimmed, so a name from a record cut
// short compares equal to the same name stored padded. Both names() and progress() go through
// this, so the list a user picks from and the filter always agree.
QString nameOf(const HistoryRecord& record) {
    QString name = record.userName();
    name.replace(QChar(0), u' ');
    return exam::text::trimRight(name);
}

QStringList names(const std::vector<HistoryRecord>& records) {
    // A long history holds few names many times over: drop the repeats before
    // sorting.
    QSet<QString> seen;
    for (const HistoryRecord& r : records) seen.insert(nameOf(r));
    QStringList names(seen.begin(), seen.end());
    // Names are ordered without regard to case, and a tie falls back to the plain comparison. That
    // way "ann" and "Ann", both kept by the set, always land in the same order whatever order the
    // hash gave them.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

std::vector<ProgressPoint> progress(const std::vector<HistoryRecord>& records, bool everyone,
                                    const QString& name) {
    std::vector<ProgressPoint> points;
    points.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HistoryRecord& r = records[i];
        // A record is dropped only when one name is asked for and its trimmed name differs. An
        // empty `name` therefore matches only records whose name is all blanks.
        if (!everyone && nameOf(r) != name) continue;
        const qint16 total = r.totalQuestions();
        const double percent =
            total == 0 ? 0.0 : static_cast<double>(r.rightAnswers()) / total * 100.0;
        // `i` is the record's place in the whole file, not among the points kept. With a filter
        // the indices skip, for example 0, 3, 7.
        points.push_back({percent, static_cast<qint32>(i)});
    }
    return points;
}

std::vector<std::size_t> plotIndices(const std::vector<ProgressPoint>& points, int columns) {
    const std::size_t n = points.size();
    // A `columns` of zero or less counts as one bucket, so the divisions below never divide by
    // zero.
    const std::size_t buckets = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::size_t> out;
    // With four points per bucket or fewer, thinning could keep all of them anyway, so every index
    // is returned in order.
    if (n <= 4 * buckets) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = i;
        return out;
    }
    out.reserve(4 * buckets);
    for (std::size_t b = 0; b < buckets; ++b) {
        // Integer division spreads the points as evenly as it can. For example, n = 10 and 2
        // buckets give 0..4 and 5..9. Since n > 4 × buckets here, each bucket holds at least four
        // points, so `last` never falls before `first`.
        const std::size_t first = b * n / buckets;
        const std::size_t last = (b + 1) * n / buckets - 1;
        std::size_t low = first, high = first;
        for (std::size_t i = first; i <= last; ++i) {
            if (points[i].percent < points[low].percent) low = i;
            if (points[i].percent > points[high].percent) high = i;
        }
        // first ≤ min(low, high) ≤ max(low, high) ≤ last, and each bucket starts past the previous
        // one's last. So comparing with the last index pushed is enough to drop repeats, such as a
        // first point that is also the lowest, and `out` stays strictly ascending.
        std::size_t picked[] = {first, std::min(low, high), std::max(low, high), last};
        for (const std::size_t i : picked) {
            if (out.empty() || out.back() != i) out.push_back(i);
        }
    }
    return out;
}

}  // namespace history
