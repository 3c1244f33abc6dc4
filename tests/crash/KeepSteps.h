// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <vector>

#include "core/exam/AnswerCoding.h"
#include "core/run/ExamRun.h"

// The steps the kill tests' child takes through a run of multiple-choice
// questions, and the state a run is in after them, so that the test can tell
// exactly which step the kept state shows.
namespace keepsteps {

// Step k (from 1): a second goes by, the run moves to position k mod n,
// chooses choice k mod 3 there and flags it when k is odd.
inline void Take(run::ExamRun& run, int k) {
    run.tick(false);
    run.jump(k % run.count());
    exam::answer::Screen screen;
    screen.options[static_cast<std::size_t>(k % 3)] = true;
    run.answer(screen);
    run.flag(k % 2 == 1);
}

// The state after steps 1 to `steps` of a run that started as `start`.
inline run::ExamRun::Saved After(run::ExamRun::Saved start, int steps) {
    const auto n = static_cast<int>(start.order.size());
    for (int k = 1; k <= steps; ++k) {
        --start.secondsLeft;
        start.position = k % n;
        start.answers[k % n] = QString(QChar(u'A' + k % 3));
        start.flags[static_cast<std::size_t>(k % n)] = k % 2 == 1;
    }
    return start;
}

}  // namespace keepsteps
