// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/SideTables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/exam/Translations.h"
#include "core/memory/MemoryStore.h"

namespace memory::side {
namespace {

// The store's own texts: one translation serves both.
constexpr exam::TranslatedText kCannotRead{
    "MemoryStore", QT_TRANSLATE_NOOP("MemoryStore", "Cannot read the question memory %1: %2")};
constexpr exam::TranslatedText kCannotWrite{
    "MemoryStore", QT_TRANSLATE_NOOP("MemoryStore", "Cannot write the question memory %1: %2")};

// The driver's own text is preferred; the whole error text is used only when the driver gives
// none.
QString reasonOfError(const QSqlError& error) {
    const QString reason = error.databaseText().trimmed();
    return reason.isEmpty() ? error.text().trimmed() : reason;
}

// The result is inverted: nullopt means the statement succeeded, and a value is the reason it
// failed.
std::optional<QString> exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return std::nullopt;
    return reasonOfError(q.lastError());
}

}  // namespace

QSqlDatabase databaseOf(const Store& store) {
    // With no connection name, an invalid default database is returned. The false argument asks Qt
    // not to open the connection while looking it up.
    if (store.databaseConnection().isEmpty()) return {};
    return QSqlDatabase::database(store.databaseConnection(), false);
}

std::optional<QString> hasTable(const QSqlDatabase& db, const QString& name, bool& exists) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(name);
    // count(*) always yields one row, so a missing row means the query itself failed. In that case
    // `exists` is left as the caller set it.
    if (!q.exec() || !q.next()) return reasonOf(q);
    exists = q.value(0).toInt() > 0;
    return std::nullopt;
}

exam::Status readFailure(const Store& store, const QString& reason) {
    return {exam::Status::IoError, store.path(), reason, kCannotRead};
}

exam::Status writeFailure(const Store& store, const QString& reason) {
    return {exam::Status::IoError, store.path(), reason, kCannotWrite};
}

exam::Status write(Store& store, const QString& create,
                   const std::function<std::optional<QString>(const QSqlDatabase&)>& body) {
    // A store that refuses writes reports its own status before any transaction begins.
    if (const auto refused = store.refusesWrites()) return *refused;
    const QSqlDatabase db = databaseOf(store);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so a busy database fails here before
    // anything is changed.
    if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
        return writeFailure(store, *error);
    }
    // The create statement, the body and the commit each run only if everything before them
    // succeeded. The first failure triggers the rollback, whose own result is ignored, and that
    // first reason is what gets reported.
    std::optional<QString> error = exec(db, create);
    if (!error) error = body(db);
    if (!error) error = exec(db, QStringLiteral("COMMIT"));
    if (error) {
        exec(db, QStringLiteral("ROLLBACK"));
        return writeFailure(store, *error);
    }
    return {};
}

QString reasonOf(const QSqlQuery& query) { return reasonOfError(query.lastError()); }

}  // namespace memory::side
