// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/exam/Status.h"

// The date each exam is to be sat, kept in the question memory's file, keyed
// by the exam's name as its history is: an edit of the exam keeps its date.
// The table is made when a date is first set, so a memory without dates is
// one that older versions read as their own.
namespace memory {

class Store;

// The exam's date, or none when none was set. `date` is replaced only on
// success.
exam::Status examDate(const Store& store, const QString& examName, std::optional<QDate>& date);

// Sets the exam's date, or clears it with none.
exam::Status setExamDate(Store& store, const QString& examName, const std::optional<QDate>& date);

}  // namespace memory
