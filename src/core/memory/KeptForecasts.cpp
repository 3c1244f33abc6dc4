// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/KeptForecasts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

#include "core/memory/MemoryStore.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

// One question's forecast in the `predictions` value: its key, then P(right),
// R (NaN for a question never seen) and the prior, each an IEEE double, little
// endian. `outcomes` holds a byte per question, '1' right and '0' wrong.
constexpr qsizetype kPredictionSize = kKeySize + 3 * 8;

void putDouble(char* at, double value) {
    qToLittleEndian<quint64>(std::bit_cast<quint64>(value), at);
}

double doubleAt(const char* at) { return std::bit_cast<double>(qFromLittleEndian<quint64>(at)); }

QByteArray packed(const std::vector<KeptPrediction>& predictions) {
    QByteArray bytes(static_cast<qsizetype>(predictions.size()) * kPredictionSize,
                     Qt::Uninitialized);
    char* at = bytes.data();
    for (const KeptPrediction& p : predictions) {
        const QByteArray key = p.key.leftJustified(kKeySize, '\0', true);
        std::copy(key.cbegin(), key.cend(), at);
        putDouble(at + kKeySize, p.rightChance);
        putDouble(at + kKeySize + 8, p.recall.value_or(std::numeric_limits<double>::quiet_NaN()));
        putDouble(at + kKeySize + 16, p.prior);
        at += kPredictionSize;
    }
    return bytes;
}

// Whether the table has the questions' columns: a file of version 2, read as
// it is, has not.
bool hasPredictions(const Store& store) { return store.version() >= 3; }

std::optional<QString> tableExists(const QSqlDatabase& db, bool& exists) {
    exists = false;
    if (!db.isValid()) return std::nullopt;
    return side::hasTable(db, QStringLiteral("kept_forecast"), exists);
}

}  // namespace

QString keptForecastTable() {
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS kept_forecast ("
        " id INTEGER PRIMARY KEY,"
        " exam TEXT NOT NULL,"
        " started_ms INTEGER NOT NULL,"
        " questions INTEGER NOT NULL,"
        " expected REAL NOT NULL,"
        " pass_chance REAL NOT NULL,"
        " actual REAL,"
        " passed INTEGER,"
        " predictions BLOB,"  // packed (KeptForecasts.cpp)
        " outcomes BLOB)");
}

exam::Status keepForecast(Store& store, const QString& examName, const KeptForecast& forecast,
                          const std::vector<KeptPrediction>& predictions, qint64& id) {
    qint64 made = 0;
    const exam::Status s = side::write(
        store, keptForecastTable(), [&](const QSqlDatabase& db) -> std::optional<QString> {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO kept_forecast "
                               "(exam, started_ms, questions, expected, pass_chance, predictions) "
                               "VALUES (?, ?, ?, ?, ?, ?)"));
            q.addBindValue(examName);
            q.addBindValue(forecast.startedMs);
            q.addBindValue(forecast.questions);
            q.addBindValue(forecast.expected);
            q.addBindValue(forecast.passChance);
            q.addBindValue(packed(predictions));
            if (!q.exec()) return side::reasonOf(q);
            made = q.lastInsertId().toLongLong();
            return std::nullopt;
        });
    if (s.ok()) id = made;
    return s;
}

std::optional<QString> writeScore(const QSqlDatabase& db, const KeptScore& score) {
    QByteArray outcomes(static_cast<qsizetype>(score.right.size()), '0');
    for (std::size_t i = 0; i < score.right.size(); ++i) {
        if (score.right[i]) outcomes[static_cast<qsizetype>(i)] = '1';
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE kept_forecast SET actual = ?, passed = ?, outcomes = ? WHERE id = ?"));
    q.addBindValue(score.percent);
    q.addBindValue(score.passed ? 1 : 0);
    q.addBindValue(outcomes);
    q.addBindValue(score.id);
    if (!q.exec()) return side::reasonOf(q);
    return std::nullopt;
}

exam::Status keepScore(Store& store, const KeptScore& score) {
    return side::write(store, keptForecastTable(),
                       [&](const QSqlDatabase& db) { return writeScore(db, score); });
}

exam::Status keptForecasts(const Store& store, const QString& examName,
                           std::vector<KeptForecast>& kept) {
    std::vector<KeptForecast> read;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (const auto error = tableExists(db, exists)) return side::readFailure(store, *error);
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

exam::Status keptPredictions(const Store& store, qint64 id,
                             std::vector<KeptPrediction>& predictions) {
    std::vector<KeptPrediction> read;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (const auto error = tableExists(db, exists)) return side::readFailure(store, *error);
    if (exists && hasPredictions(store)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT predictions FROM kept_forecast WHERE id = ?"));
        q.addBindValue(id);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        if (q.next()) {
            const QByteArray bytes = q.value(0).toByteArray();
            const char* at = bytes.constData();
            for (qsizetype i = 0; i + kPredictionSize <= bytes.size(); i += kPredictionSize) {
                KeptPrediction p;
                p.key = QByteArray(at + i, kKeySize);
                p.rightChance = doubleAt(at + i + kKeySize);
                const double recall = doubleAt(at + i + kKeySize + 8);
                if (!std::isnan(recall)) p.recall = recall;
                p.prior = doubleAt(at + i + kKeySize + 16);
                read.push_back(std::move(p));
            }
        }
        if (q.lastError().isValid()) return side::readFailure(store, side::reasonOf(q));
    }
    predictions = std::move(read);
    return {};
}

exam::Status unscoredForecast(const Store& store, const QString& examName, qint64 startedMs,
                              std::optional<qint64>& id) {
    std::optional<qint64> found;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (const auto error = tableExists(db, exists)) return side::readFailure(store, *error);
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT id FROM kept_forecast WHERE exam = ? AND started_ms = ? "
                           "AND actual IS NULL ORDER BY id DESC LIMIT 1"));
        q.addBindValue(examName);
        q.addBindValue(startedMs);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        if (q.next()) found = q.value(0).toLongLong();
        if (q.lastError().isValid()) return side::readFailure(store, side::reasonOf(q));
    }
    id = found;
    return {};
}

exam::Status scoredPredictions(const Store& store, const QString& examName,
                               std::vector<ScoredPrediction>& scored) {
    std::vector<ScoredPrediction> read;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (const auto error = tableExists(db, exists)) return side::readFailure(store, *error);
    if (exists && hasPredictions(store)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT predictions, outcomes FROM kept_forecast WHERE exam = ? AND "
                           "actual IS NOT NULL AND predictions IS NOT NULL AND outcomes IS NOT "
                           "NULL ORDER BY started_ms, id"));
        q.addBindValue(examName);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        while (q.next()) {
            const QByteArray bytes = q.value(0).toByteArray();
            const QByteArray outcomes = q.value(1).toByteArray();
            // A run whose rows do not match its positions is left out whole.
            if (bytes.size() != outcomes.size() * kPredictionSize) continue;
            const char* at = bytes.constData();
            read.reserve(read.size() + static_cast<std::size_t>(outcomes.size()));
            for (qsizetype i = 0; i < outcomes.size(); ++i) {
                const char* p = at + i * kPredictionSize + kKeySize;
                read.push_back({doubleAt(p), doubleAt(p + 16), outcomes[i] == '1'});
            }
        }
        if (q.lastError().isValid()) return side::readFailure(store, side::reasonOf(q));
    }
    scored = std::move(read);
    return {};
}

}  // namespace memory
