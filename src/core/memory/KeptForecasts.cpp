// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/KeptForecasts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/memory/MemoryStore.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS kept_forecast ("
    " id INTEGER PRIMARY KEY,"
    " exam TEXT NOT NULL,"
    " started_ms INTEGER NOT NULL,"
    " questions INTEGER NOT NULL,"
    " expected REAL NOT NULL,"
    " pass_chance REAL NOT NULL,"
    " actual REAL,"
    " passed INTEGER)");

}  // namespace

exam::Status keepForecast(Store& store, const QString& examName, const KeptForecast& forecast,
                          qint64& id) {
    qint64 made = 0;
    const exam::Status s =
        side::write(store, kCreate, [&](const QSqlDatabase& db) -> std::optional<QString> {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO kept_forecast "
                               "(exam, started_ms, questions, expected, pass_chance) "
                               "VALUES (?, ?, ?, ?, ?)"));
            q.addBindValue(examName);
            q.addBindValue(forecast.startedMs);
            q.addBindValue(forecast.questions);
            q.addBindValue(forecast.expected);
            q.addBindValue(forecast.passChance);
            if (!q.exec()) return side::reasonOf(q);
            made = q.lastInsertId().toLongLong();
            return std::nullopt;
        });
    if (s.ok()) id = made;
    return s;
}

exam::Status keepScore(Store& store, qint64 id, double percent, bool passed) {
    return side::write(store, kCreate, [&](const QSqlDatabase& db) -> std::optional<QString> {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE kept_forecast SET actual = ?, passed = ? WHERE id = ?"));
        q.addBindValue(percent);
        q.addBindValue(passed ? 1 : 0);
        q.addBindValue(id);
        if (!q.exec()) return side::reasonOf(q);
        return std::nullopt;
    });
}

exam::Status keptForecasts(const Store& store, const QString& examName,
                           std::vector<KeptForecast>& kept) {
    std::vector<KeptForecast> read;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (db.isValid()) {
        if (const auto error = side::hasTable(db, QStringLiteral("kept_forecast"), exists)) {
            return side::readFailure(store, *error);
        }
    }
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT id, started_ms, questions, expected, pass_chance, actual, "
                           "passed FROM kept_forecast WHERE exam = ? "
                           "ORDER BY started_ms, id"));
        q.addBindValue(examName);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        while (q.next()) {
            KeptForecast k;
            k.id = q.value(0).toLongLong();
            k.startedMs = q.value(1).toLongLong();
            k.questions = q.value(2).toInt();
            k.expected = q.value(3).toDouble();
            k.passChance = q.value(4).toDouble();
            if (!q.value(5).isNull()) k.actual = q.value(5).toDouble();
            k.passed = q.value(6).toInt() != 0;
            read.push_back(k);
        }
        if (q.lastError().isValid()) return side::readFailure(store, side::reasonOf(q));
    }
    kept = std::move(read);
    return {};
}

}  // namespace memory
