// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace run {

// What stops a run from starting, in the order the checks are made.
enum class RunRefusal { None, NoExam, BadNumber, BadTime, NoQuestions };

// The score and the history record count a run's questions in 16 bits.
inline constexpr qint32 kMaxRunQuestions = 32767;

// Checks the main window's run options against the loaded exam. The boxes'
// numbers are compared as real numbers, unrounded: the exam window rounds them.
// A number that rounds to more than kMaxRunQuestions is refused as well.
RunRefusal checkRunOptions(const QString& examName, qint32 lastQ, const QString& numberText,
                           const QString& timeText);

}  // namespace run
