// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimeZone>

#include "core/base/Calendar.h"
#include "core/memory/Fsrs.h"

// The memory model with FSRS-6's default weights on UTC's calendar, so that a
// test counts the same days in whatever zone the machine is.
inline const memory::Scheduler& UtcScheduler() {
    static const memory::Scheduler scheduler(base::Calendar(QTimeZone::utc()));
    return scheduler;
}
