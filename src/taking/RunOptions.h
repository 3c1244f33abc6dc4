// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/workspace/ExamWorkspace.h"

class Platform;

// What the exam window reads from the window that opens it: the run option
// boxes and the Options menu's marks. The clock mark is read again at every
// tick, so turning the clock off takes effect during a run.
class RunOptions {
  public:
    // The texts of the number-of-questions and time-limit boxes, as typed.
    virtual QString questionsText() const = 0;
    virtual QString timeText() const = 0;
    // Allow "Show Answers" and Turn Off Clock.
    virtual bool mayShowAnswers() const = 0;
    virtual bool isClockOff() const = 0;
    // Show Question Numbers: a question shows its number in the exam file.
    virtual bool showsNumbers() const = 0;

  protected:
    ~RunOptions() = default;
};

// A run of `kind` as the option boxes ask for it now, drawn with the
// platform's clock reading.
workspace::RunRequest runRequestOf(const RunOptions& options, Platform& platform,
                                   run::RunKind kind = run::RunKind::Run);
