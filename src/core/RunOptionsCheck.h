// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// What stops a run from starting, in the order the checks are made.
enum class RunRefusal { None, NoExam, BadNumber, BadTime, NoQuestions };

// Checks the main window's run options against the loaded exam. The boxes'
// numbers are compared as real numbers, unrounded: the exam window rounds them.
RunRefusal CheckRunOptions(const QString& examName, qint32 lastQ, const QString& numberText,
                           const QString& timeText);
