// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taking/RunOptions.h"

#include "widgets/Platform.h"

// Reads the boxes and marks at the moment of the call, passes the texts unparsed as typed, and
// takes both the clock seed and the time from the platform.
workspace::RunRequest runRequestOf(const RunOptions& options, Platform& platform,
                                   run::RunKind kind) {
    return {.kind = kind,
            .questionsText = options.questionsText(),
            .minutesText = options.timeText(),
            .clockSeed = platform.clockSeed(),
            .nowMs = platform.nowMs(),
            .settings = {.mayShowAnswers = options.mayShowAnswers(),
                         .showsNumbers = options.showsNumbers(),
                         .isClockOff = options.isClockOff()}};
}
