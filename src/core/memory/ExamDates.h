// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "core/exam/Status.h"

// The date each exam is to be sat, and the time of day it starts, kept in the
// question memory's file, keyed by the exam's name as its history is: an edit
// of the exam keeps its date. The tables are made when a date is first set, so
// a memory without dates is one that older versions read as their own; the
// time has a table of its own, which they do not look at.
namespace memory {

class Store;

// The exam's date, or none when none was set. `date` is replaced only on
// success.
exam::Status examDate(const Store& store, const QString& examName, std::optional<QDate>& date);

// The time of day an exam starts when none was set.
inline QTime defaultExamTime() { return {9, 0}; }

// The time of day the exam starts: defaultExamTime() when none was set.
exam::Status examTime(const Store& store, const QString& examName, QTime& time);

// Sets the exam's date and time of day, or clears both with no date.
exam::Status setExamDate(Store& store, const QString& examName, const std::optional<QDate>& date,
                         const QTime& time = defaultExamTime());

}  // namespace memory
