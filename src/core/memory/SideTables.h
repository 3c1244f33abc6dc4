// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

#include "core/exam/Status.h"

// What the tables kept beside the questions' share: each is made when first
// written, with CREATE TABLE IF NOT EXISTS, so that a memory file gains it
// without a new format version, and reading a table not yet made finds
// nothing.
namespace memory {

class Store;

namespace side {

// The store's database; invalid while no file is open (a read-only memory
// that does not exist yet).
QSqlDatabase databaseOf(const Store& store);

// Whether the table `name` exists; the reason when that cannot be read.
std::optional<QString> hasTable(const QSqlDatabase& db, const QString& name, bool& exists);

// "Cannot read the question memory ..." and "Cannot write ...", as the store
// says them.
exam::Status readFailure(const Store& store, const QString& reason);
exam::Status writeFailure(const Store& store, const QString& reason);

// Runs `body` in one write transaction after `create`: all of it or nothing.
exam::Status write(Store& store, const QString& create,
                   const std::function<std::optional<QString>(const QSqlDatabase&)>& body);

// The reason of a failed query.
QString reasonOf(const QSqlQuery& query);

}  // namespace side

}  // namespace memory
