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

// The questions' values, in draw order: `keys` 32 bytes each; `p_right` and
// `recall` an IEEE double each, little endian (recall NaN for a question never
// seen); `outcomes` a byte each, '1' right and '0' wrong.
constexpr qsizetype kDoubleSize = 8;

// Copies the double's bit pattern into 8 little-endian bytes, so a blob reads back the same on a
// host of either byte order. NaN keeps its bits, which is how an unseen question's recall is kept.
void putDouble(char* at, double value) {
    qToLittleEndian<quint64>(std::bit_cast<quint64>(value), at);
}

// Reverses putDouble. `at` must have 8 readable bytes, which the callers check against each blob's
// size before reading.
double doubleAt(const char* at) { return std::bit_cast<double>(qFromLittleEndian<quint64>(at)); }

// One blob per column of kept_prediction, with entry i of each belonging to the i-th question
// drawn.
struct Packed {
    QByteArray keys;
    QByteArray rights;
    QByteArray recalls;
};

// Example: 3 predictions give 3·kKeySize key bytes and 24 bytes each for rights and recalls. The
// key buffer starts zeroed, so a key shorter than kKeySize is padded with zero bytes and a longer
// one is cut to kKeySize. The double buffers can start uninitialized because the loop writes every
// 8-byte slot.
Packed packed(const std::vector<KeptPrediction>& predictions) {
    const auto n = static_cast<qsizetype>(predictions.size());
    Packed p{QByteArray(n * kKeySize, '\0'), QByteArray(n * kDoubleSize, Qt::Uninitialized),
             QByteArray(n * kDoubleSize, Qt::Uninitialized)};
    for (qsizetype i = 0; i < n; ++i) {
        const KeptPrediction& k = predictions[static_cast<std::size_t>(i)];
        std::copy_n(k.key.constData(), std::min(k.key.size(), kKeySize),
                    p.keys.data() + i * kKeySize);
        putDouble(p.rights.data() + i * kDoubleSize, k.rightChance);
        // An unseen question's recall goes in as NaN, and keptPredictions turns NaN back into
        // none. A recall that is itself NaN therefore also reads back as none.
        putDouble(p.recalls.data() + i * kDoubleSize,
                  k.recall.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return p;
}

// Whether the table has the questions' columns: a file of version 2, read as
// it is, has not.
bool hasPredictions(const Store& store) { return store.version() >= 3; }

// An invalid database is reported as having no table and no error. readKept then treats it as a
// memory that keeps no forecasts.
std::optional<QString> tableExists(const QSqlDatabase& db, bool& exists) {
    exists = false;
    if (!db.isValid()) return std::nullopt;
    return side::hasTable(db, QStringLiteral("kept_forecast"), exists);
}

}  // namespace

// kept_forecast must stay first: writeKept gives only the first statement to side::write and runs
// the others itself before the body.
QStringList keptForecastTables() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS kept_forecast ("
                       " id INTEGER PRIMARY KEY,"
                       " exam TEXT NOT NULL,"
                       " started_ms INTEGER NOT NULL,"
                       " questions INTEGER NOT NULL,"
                       " expected REAL NOT NULL,"
                       " pass_chance REAL NOT NULL,"
                       " actual REAL,"
                       " passed INTEGER,"
                       " prior REAL)"),
        // A row's values lie one after another, large ones in pages of their
        // own that are read in a chain: the chances, which the calibration
        // reads, come first, so that it never reads the keys.
        QStringLiteral("CREATE TABLE IF NOT EXISTS kept_prediction ("
                       " forecast INTEGER PRIMARY KEY,"
                       " p_right BLOB NOT NULL,"
                       " recall BLOB NOT NULL,"
                       " keys BLOB NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS kept_outcome ("
                       " forecast INTEGER PRIMARY KEY,"
                       " outcomes BLOB NOT NULL)"),
    };
}

namespace {

// Writes in one transaction, the tables made first where a memory opened for
// writing has them not yet (it always has them from version 3 on).
exam::Status writeKept(Store& store,
                       const std::function<std::optional<QString>(const QSqlDatabase&)>& body) {
    // The first statement goes to side::write, and the rest run inside the same callback ahead of
    // `body`. This means the prediction and outcome tables exist before any insert into them.
    const QStringList tables = keptForecastTables();
    return side::write(store, tables.first(),
                       [&](const QSqlDatabase& db) -> std::optional<QString> {
                           // The loop starts at 1 because statement 0 was already handed to
                           // side::write.
                           for (qsizetype i = 1; i < tables.size(); ++i) {
                               QSqlQuery q(db);
                               if (!q.exec(tables[i])) return side::reasonOf(q);
                           }
                           return body(db);
                       });
}

}  // namespace

// The run's figures go in first, and the predictions second under the new row's id, both within
// one writeKept body. actual and passed are left NULL until writeScore fills them in, which is
// what marks the run as unscored.
exam::Status keepForecast(Store& store, const QString& examName, const KeptForecast& forecast,
                          const std::vector<KeptPrediction>& predictions, qint64& id) {
    qint64 made = 0;
    const exam::Status s = writeKept(store, [&](const QSqlDatabase& db) -> std::optional<QString> {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("INSERT INTO kept_forecast (exam, started_ms, questions, expected, "
                           "pass_chance, prior) VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(examName);
        q.addBindValue(forecast.startedMs);
        q.addBindValue(forecast.questions);
        q.addBindValue(forecast.expected);
        q.addBindValue(forecast.passChance);
        q.addBindValue(forecast.prior);
        if (!q.exec()) return side::reasonOf(q);
        // The INTEGER PRIMARY KEY is the row id, so this is the value that
        // kept_prediction.forecast joins on.
        made = q.lastInsertId().toLongLong();
        const Packed values = packed(predictions);
        QSqlQuery p(db);
        p.prepare(
            QStringLiteral("INSERT INTO kept_prediction (forecast, p_right, recall, keys) "
                           "VALUES (?, ?, ?, ?)"));
        p.addBindValue(made);
        p.addBindValue(values.rights);
        p.addBindValue(values.recalls);
        p.addBindValue(values.keys);
        if (!p.exec()) return side::reasonOf(p);
        return std::nullopt;
    });
    // `id` is set only when the whole write succeeded. On failure the caller's value is left as it
    // was.
    if (s.ok()) id = made;
    return s;
}

// Each position becomes one ASCII byte, so right = {true, false, true} is kept as "101".
// eachScoredPrediction later pairs byte i with the i-th kept chance.
std::optional<QString> writeScore(const QSqlDatabase& db, const KeptScore& score) {
    QByteArray outcomes(static_cast<qsizetype>(score.right.size()), '0');
    for (std::size_t i = 0; i < score.right.size(); ++i) {
        if (score.right[i]) outcomes[static_cast<qsizetype>(i)] = '1';
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE kept_forecast SET actual = ?, passed = ? WHERE id = ?"));
    q.addBindValue(score.percent);
    // Kept as 0 or 1. keptForecasts reads any nonzero value as passed, and an unscored row's NULL
    // reads as false.
    q.addBindValue(score.passed ? 1 : 0);
    q.addBindValue(score.id);
    if (!q.exec()) return side::reasonOf(q);
    QSqlQuery o(db);
    // OR REPLACE lets a run scored a second time overwrite its outcomes rather than fail on the
    // primary key.
    o.prepare(
        QStringLiteral("INSERT OR REPLACE INTO kept_outcome (forecast, outcomes) VALUES (?, ?)"));
    o.addBindValue(score.id);
    o.addBindValue(outcomes);
    if (!o.exec()) return side::reasonOf(o);
    return std::nullopt;
}

// Use this for a score written on its own. writeScore alone is for a caller that already holds a
// transaction and has made the tables.
exam::Status keepScore(Store& store, const KeptScore& score) {
    return writeKept(store, [&](const QSqlDatabase& db) { return writeScore(db, score); });
}

namespace {

// Runs the query `sql`, with `values` bound, over the kept forecasts and
// hands each row to `row`. A memory that keeps no forecasts (or, with
// `needsPredictions`, none of their predictions) reads as having none.
exam::Status readKept(const Store& store, bool needsPredictions, const QString& sql,
                      const QVariantList& values,
                      const std::function<void(const QSqlQuery&)>& row) {
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (const auto error = tableExists(db, exists)) return side::readFailure(store, *error);
    // Reading with no table, or reading predictions from a file older than version 3, succeeds
    // with no rows, so callers see empty results rather than an error.
    if (!exists || (needsPredictions && !hasPredictions(store))) return {};
    QSqlQuery q(db);
    // Each row is visited once, so the query need not keep rows it has passed.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& value : values) q.addBindValue(value);
    if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
    while (q.next()) row(q);
    // next() returns false at the end and also on an error, so the last error tells the two apart.
    if (q.lastError().isValid()) return side::readFailure(store, side::reasonOf(q));
    return {};
}

}  // namespace

exam::Status keptForecasts(const Store& store, const QString& examName,
                           std::vector<KeptForecast>& kept) {
    std::vector<KeptForecast> read;
    // The prior column exists only from version 3. Older files select without it and leave prior
    // at 0.
    const bool withPrior = hasPredictions(store);
    const exam::Status s = readKept(
        store, false,
        QStringLiteral("SELECT id, started_ms, questions, expected, pass_chance, actual, "
                       "passed%1 FROM kept_forecast WHERE exam = ? ORDER BY started_ms, id")
            .arg(withPrior ? QStringLiteral(", prior") : QString()),
        {examName}, [&](const QSqlQuery& q) {
            KeptForecast k;
            k.id = q.value(0).toLongLong();
            k.startedMs = q.value(1).toLongLong();
            k.questions = q.value(2).toInt();
            k.expected = q.value(3).toDouble();
            k.passChance = q.value(4).toDouble();
            // A NULL actual means the run was never scored, and it stays none.
            if (!q.value(5).isNull()) k.actual = q.value(5).toDouble();
            k.passed = q.value(6).toInt() != 0;
            if (withPrior) k.prior = q.value(7).toDouble();
            read.push_back(k);
        });
    if (s.ok()) kept = std::move(read);
    return s;
}

// The forecast column is the table's primary key, so at most one row matches.
exam::Status keptPredictions(const Store& store, qint64 id,
                             std::vector<KeptPrediction>& predictions) {
    std::vector<KeptPrediction> read;
    const exam::Status s = readKept(
        store, true,
        QStringLiteral("SELECT keys, p_right, recall FROM kept_prediction WHERE forecast = ? "
                       "LIMIT 1"),
        {id}, [&](const QSqlQuery& q) {
            const QByteArray keys = q.value(0).toByteArray();
            const QByteArray rights = q.value(1).toByteArray();
            const QByteArray recalls = q.value(2).toByteArray();
            // The count comes from the keys blob, and any trailing bytes short of a whole key are
            // ignored. Example: 3 keys need rights and recalls of 24 bytes each; otherwise nothing
            // is read and the call still succeeds with an empty list.
            const qsizetype n = keys.size() / kKeySize;
            // Values that do not match their keys are no forecast at all.
            if (rights.size() != n * kDoubleSize || recalls.size() != n * kDoubleSize) return;
            for (qsizetype i = 0; i < n; ++i) {
                KeptPrediction p;
                p.key = keys.mid(i * kKeySize, kKeySize);
                p.rightChance = doubleAt(rights.constData() + i * kDoubleSize);
                const double recall = doubleAt(recalls.constData() + i * kDoubleSize);
                // NaN is how packed keeps "never seen".
                if (!std::isnan(recall)) p.recall = recall;
                read.push_back(std::move(p));
            }
        });
    if (s.ok()) predictions = std::move(read);
    return s;
}

// If the same exam and start time match several unscored forecasts, the one kept last (highest id)
// is taken. `found` stays none when no row matches.
exam::Status unscoredForecast(const Store& store, const QString& examName, qint64 startedMs,
                              std::optional<qint64>& id) {
    std::optional<qint64> found;
    const exam::Status s = readKept(
        store, false,
        QStringLiteral("SELECT id FROM kept_forecast WHERE exam = ? AND started_ms = ? "
                       "AND actual IS NULL ORDER BY id DESC LIMIT 1"),
        {examName, startedMs}, [&](const QSqlQuery& q) { found = q.value(0).toLongLong(); });
    if (s.ok()) id = found;
    return s;
}

// The inner joins skip any run that has no outcomes row or no predictions row, and `actual IS NOT
// NULL` keeps only scored runs. Each question is handed on as it is read, so nothing accumulates
// here.
exam::Status eachScoredPrediction(const Store& store, const QString& examName,
                                  const std::function<void(const ScoredPrediction&)>& each) {
    return readKept(
        store, true,
        QStringLiteral("SELECT f.prior, o.outcomes, p.p_right FROM kept_forecast f"
                       " JOIN kept_outcome o ON o.forecast = f.id"
                       " JOIN kept_prediction p ON p.forecast = f.id"
                       " WHERE f.exam = ? AND f.actual IS NOT NULL ORDER BY f.started_ms, f.id"),
        {examName}, [&](const QSqlQuery& q) {
            const double prior = q.value(0).toDouble();
            const QByteArray outcomes = q.value(1).toByteArray();
            const QByteArray rights = q.value(2).toByteArray();
            // A run whose values do not match its positions (or that kept
            // none) is left out whole.
            if (rights.size() != outcomes.size() * kDoubleSize) return;
            const char* at = rights.constData();
            for (qsizetype i = 0; i < outcomes.size(); ++i) {
                // Every question of a run carries that run's prior.
                each({doubleAt(at + i * kDoubleSize), prior, outcomes[i] == '1'});
            }
        });
}

exam::Status scoredPredictions(const Store& store, const QString& examName,
                               std::vector<ScoredPrediction>& scored) {
    std::vector<ScoredPrediction> read;
    const exam::Status s = eachScoredPrediction(
        store, examName, [&read](const ScoredPrediction& p) { read.push_back(p); });
    if (s.ok()) scored = std::move(read);
    return s;
}

}  // namespace memory
