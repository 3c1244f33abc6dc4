// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimeZone>
#include <memory>

namespace base {

// The local calendar of one time zone: which day a moment falls on there.
// Looking a zone's offset up is slow, so every span of time with one offset
// found is kept: the moments of years fall in a few dozen of them (summer and
// winter time), looked at in no particular order of time. Copies share what
// was found, and a calendar may be used from several threads at once.
class Calendar {
  public:
    explicit Calendar(const QTimeZone& zone);
    // The system's zone, read once here: a calendar made at start-up keeps it
    // for the program's session.
    static Calendar system();

    const QTimeZone& zone() const { return zone_; }

    // The local calendar day of a moment (ms since the epoch, UTC), counted
    // from 1970-01-01.
    qint64 dayOf(qint64 ms) const;
    // The whole days from the local date of `fromMs` to that of `toMs`;
    // negative when `toMs` is on an earlier date.
    qint64 daysBetween(qint64 fromMs, qint64 toMs) const { return dayOf(toMs) - dayOf(fromMs); }

  private:
    struct Spans;

    QTimeZone zone_;
    std::shared_ptr<Spans> spans_;
};

}  // namespace base
