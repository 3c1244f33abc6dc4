// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/base/Calendar.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace base {
namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// The local time's offset over a span of time with no transition in it.
struct OffsetSpan {
    qint64 fromMs = 1;
    qint64 toMs = 0;  // exclusive
    qint64 offsetMs = 0;
    bool contains(qint64 ms) const { return fromMs <= ms && ms < toMs; }
};

OffsetSpan spanAt(const QTimeZone& zone, qint64 ms) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    OffsetSpan span;
    span.offsetMs = static_cast<qint64>(zone.offsetFromUtc(at)) * 1000;
    span.fromMs = std::numeric_limits<qint64>::min();
    span.toMs = std::numeric_limits<qint64>::max();
    // No transition before (or after) a moment: the offset holds for all time
    // before (or after) it.
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData before = zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        if (before.atUtc.isValid()) span.fromMs = before.atUtc.toMSecsSinceEpoch();
        if (after.atUtc.isValid()) span.toMs = after.atUtc.toMSecsSinceEpoch();
    }
    return span;
}

}  // namespace

struct Calendar::Spans {
    std::shared_mutex lock;
    std::vector<OffsetSpan> inOrder;  // in time order, none overlapping

    // The span holding `ms`, if one was found before.
    std::optional<qint64> offsetAt(qint64 ms) {
        const std::shared_lock reading(lock);
        const auto it = after(ms);
        if (it != inOrder.begin() && std::prev(it)->contains(ms)) return std::prev(it)->offsetMs;
        return std::nullopt;
    }

    void keep(const OffsetSpan& span) {
        const std::unique_lock writing(lock);
        const auto it = after(span.fromMs);
        // Another thread may have kept it meanwhile.
        if (it != inOrder.begin() && std::prev(it)->contains(span.fromMs)) return;
        inOrder.insert(it, span);
    }

  private:
    std::vector<OffsetSpan>::iterator after(qint64 ms) {
        return std::upper_bound(inOrder.begin(), inOrder.end(), ms,
                                [](qint64 at, const OffsetSpan& s) { return at < s.fromMs; });
    }
};

Calendar::Calendar(const QTimeZone& zone) : zone_(zone), spans_(std::make_shared<Spans>()) {}

Calendar Calendar::system() { return Calendar(QTimeZone::systemTimeZone()); }

qint64 Calendar::dayOf(qint64 ms) const {
    qint64 offsetMs = 0;
    if (const std::optional<qint64> known = spans_->offsetAt(ms)) {
        offsetMs = *known;
    } else {
        const OffsetSpan span = spanAt(zone_, ms);
        offsetMs = span.offsetMs;
        // A zone that answers oddly is asked again next time rather than kept.
        if (span.contains(ms)) spans_->keep(span);
    }
    const qint64 local = ms + offsetMs;
    return local / kDayMs - (local % kDayMs < 0 ? 1 : 0);
}

}  // namespace base
