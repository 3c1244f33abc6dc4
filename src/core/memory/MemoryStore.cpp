// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/MemoryStore.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/exam/Translations.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/KeptRun.h"
#include "core/memory/RebuildStates.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

// The store's texts, for translation.
struct MemoryStore {
    Q_DECLARE_TR_FUNCTIONS(MemoryStore)
};

// The first part of every failure's message; the reason follows.
constexpr exam::TranslatedText kCannotOpen{
    "MemoryStore", QT_TRANSLATE_NOOP("MemoryStore", "Cannot open the question memory %1: %2")};
constexpr exam::TranslatedText kCannotRead{
    "MemoryStore", QT_TRANSLATE_NOOP("MemoryStore", "Cannot read the question memory %1: %2")};
constexpr exam::TranslatedText kCannotWrite{
    "MemoryStore", QT_TRANSLATE_NOOP("MemoryStore", "Cannot write the question memory %1: %2")};

const QString kDriver = QStringLiteral("QSQLITE");
const QString kFittedWeightsTable = QStringLiteral(
    "CREATE TABLE fitted_weights ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " weights BLOB NOT NULL,"  // packed (MemoryStore.h)
    " fitted_ms INTEGER NOT NULL,"
    " reviews INTEGER NOT NULL,"
    " items INTEGER NOT NULL,"
    " log_loss_before REAL,"
    " log_loss_after REAL,"
    " rmse_bins_before REAL,"
    " rmse_bins_after REAL"
    ")");
const QString kFileName = QStringLiteral("progress.sqlite");

// Rows go in batches of one statement each, prepared once and run again for
// every full batch. Qt looks each bound value up by its place, in time that
// grows with the number of values in the statement, so batches stay small.
// Rows written go in batches of one statement that binds two values however
// many rows it writes: the rows' fields, each field of all rows one after
// another in one blob, which the statement cuts apart again.
constexpr qsizetype kRowsPerWrite = 1024;
constexpr qsizetype kKeysPerDelete = 64;

// Each question kind's code (exam::codeOf) by its place in QuestionType, for
// the review log's rows, which are many.
constexpr std::array<const char*, 4> kTypeCodes = {"MC", "MA", "FL", "TF"};

// The tables of the current version. `question` is named as asked, so that a
// migration can build it beside the old one.
QStringList schemaOf(const QString& question) {
    return QStringList{
               QStringLiteral("CREATE TABLE %1 ("
                              " key BLOB PRIMARY KEY NOT NULL,"
                              " memory BLOB NOT NULL"  // packed (MemoryStore.h)
                              ") WITHOUT ROWID")
                   .arg(question),
               QStringLiteral("CREATE TABLE review ("
                              " key BLOB NOT NULL,"
                              " at_ms INTEGER NOT NULL,"
                              " was_right INTEGER NOT NULL,"
                              " kind TEXT NOT NULL CHECK (kind IN ('run', 'practice', 'retake')),"
                              " question_kind TEXT,"
                              " choices INTEGER"
                              ")"),
               QStringLiteral("CREATE INDEX review_by_key ON review (key)"),
               kFittedWeightsTable,
           } +
           keptForecastTables();
}

// What version 4 adds to a file of version 3, the last step last.
QStringList version4Steps() {
    return {
        QStringLiteral("ALTER TABLE review ADD COLUMN question_kind TEXT"),
        QStringLiteral("ALTER TABLE review ADD COLUMN choices INTEGER"),
        kFittedWeightsTable,
        QStringLiteral("PRAGMA user_version = 4"),
    };
}

// The columns a Review is read from (reviewFrom); a file older than version 4
// has no basis of the chance of a guess.
QString reviewColumns(qint32 version) {
    return version >= 4 ? QStringLiteral("key, at_ms, was_right, kind, question_kind, choices")
                        : QStringLiteral("key, at_ms, was_right, kind, NULL, NULL");
}

// A row of reviewColumns; the reason when it cannot be read.
std::optional<QString> reviewFrom(const QSqlQuery& q, Review& review) {
    // A kind this version does not know is never read as another.
    const run::StoredRunKind kind = run::runKindFromLogCode(q.value(3).toString());
    if (!kind.kind) return kind.refusal;
    review = {q.value(0).toByteArray(), q.value(1).toLongLong(), q.value(2).toInt() != 0,
              *kind.kind};
    // A code of no known kind is a question whose guess is never right.
    if (!q.value(5).isNull()) {
        review.basis =
            GuessBasis{exam::questionTypeFromCode(q.value(4).toString()), q.value(5).toInt()};
    }
    return std::nullopt;
}

// The weights as the `weights` column of fitted_weights holds them.
constexpr qsizetype kWeightsSize = 21 * 8;

const QString kQuestionColumns = QStringLiteral("key, memory");
const QString kVersion1Columns =
    QStringLiteral("key, seen, missed, last_right, last_ms, box, due_ms");

QString connectionName() {
    static QAtomicInt counter;
    return QStringLiteral("quandrel-memory-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString reasonOf(const QSqlError& error) {
    const QString reason = error.databaseText().trimmed();
    return reason.isEmpty() ? error.text().trimmed() : reason;
}

// "?,?,?" for n values; "(?,?,?,?,?,?,?),(...)" for rows.
QString marksFor(qsizetype n, const QString& one) {
    QStringList marks;
    marks.reserve(n);
    for (qsizetype i = 0; i < n; ++i) marks << one;
    return marks.join(u',');
}

// One question's memory as the `memory` column holds it (MemoryStore.h).
constexpr qsizetype kPackedSize = 41;

QByteArray packed(const QuestionMemory& m) {
    QByteArray bytes(kPackedSize, Qt::Uninitialized);
    char* at = bytes.data();
    qToLittleEndian<qint32>(m.seen, at);
    qToLittleEndian<qint32>(m.missed, at + 4);
    qToLittleEndian<qint64>(m.lastMs, at + 8);
    qToLittleEndian<qint64>(m.dueMs, at + 16);
    qToLittleEndian<quint64>(std::bit_cast<quint64>(m.stability), at + 24);
    qToLittleEndian<quint64>(std::bit_cast<quint64>(m.difficulty), at + 32);
    at[40] = static_cast<char>((m.lastRight ? 1 : 0) | (m.firstRight ? 2 : 0) |
                               (m.firstRight.value_or(false) ? 4 : 0));
    return bytes;
}

std::optional<QuestionMemory> unpacked(const QByteArray& bytes) {
    if (bytes.size() != kPackedSize) return std::nullopt;
    const char* at = bytes.constData();
    QuestionMemory m;
    m.seen = qFromLittleEndian<qint32>(at);
    m.missed = qFromLittleEndian<qint32>(at + 4);
    m.lastMs = qFromLittleEndian<qint64>(at + 8);
    m.dueMs = qFromLittleEndian<qint64>(at + 16);
    m.stability = std::bit_cast<double>(qFromLittleEndian<quint64>(at + 24));
    m.difficulty = std::bit_cast<double>(qFromLittleEndian<quint64>(at + 32));
    const auto flags = static_cast<quint8>(at[40]);
    m.lastRight = (flags & 1) != 0;
    if ((flags & 2) != 0) m.firstRight = (flags & 4) != 0;
    return m;
}

// A row of the current version, in kQuestionColumns' order; empty when its
// memory is damaged.
std::optional<QuestionMemory> rowOf(const QSqlQuery& q) {
    return unpacked(q.value(1).toByteArray());
}

// A row of version 1, in kVersion1Columns' order, as the current version
// holds it.
std::optional<QuestionMemory> version1RowOf(const QSqlQuery& q) {
    QuestionMemory m;
    m.seen = q.value(1).toInt();
    m.missed = q.value(2).toInt();
    m.lastRight = q.value(3).toInt() != 0;
    m.lastMs = q.value(4).toLongLong();
    m.dueMs = q.value(6).toLongLong();
    // Given under FSRS-6's defaults, the weights of every memory when it was made.
    return fromBox(m, q.value(5).toInt());
}

// Runs a statement that needs no values; the error's reason when it fails.
std::optional<QString> exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return std::nullopt;
    return reasonOf(q.lastError());
}

struct Header {
    qint64 applicationId = 0;
    qint64 version = 0;
    qint64 objects = 0;  // tables, indexes, ... of any kind
    bool isEmpty() const { return applicationId == 0 && version == 0 && objects == 0; }
};

// Reads the file's identity. Reading is all it does, so a damaged file is
// reported and left as it is.
std::optional<QString> readHeader(const QSqlDatabase& db, Header& header) {
    const std::pair<const char*, qint64*> reads[] = {
        {"PRAGMA application_id", &header.applicationId},
        {"PRAGMA user_version", &header.version},
        {"SELECT count(*) FROM sqlite_master", &header.objects},
    };
    for (const auto& [sql, value] : reads) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(sql))) return reasonOf(q.lastError());
        if (!q.next()) return reasonOf(q.lastError());
        *value = q.value(0).toLongLong();
    }
    return std::nullopt;
}

// Runs `sql`, whose %1 stands for n copies of `marks`, over `total` items in
// batches: bind(query, first, n) binds items first..first+n-1, and
// after(query, done) reads the result.
template <typename Bind, typename After>
std::optional<QString> inBatches(const QSqlDatabase& db, const QString& sql, const QString& marks,
                                 qsizetype total, qsizetype batch, Bind bind, After after) {
    QSqlQuery full(db);
    full.setForwardOnly(true);
    bool fullPrepared = false;
    for (qsizetype first = 0; first < total; first += batch) {
        const qsizetype n = std::min(batch, total - first);
        QSqlQuery last(db);
        last.setForwardOnly(true);
        QSqlQuery& q = n == batch ? full : last;
        if (n != batch || !fullPrepared) {
            if (!q.prepare(sql.arg(marksFor(n, marks)))) return reasonOf(q.lastError());
            fullPrepared = fullPrepared || n == batch;
        }
        bind(q, first, n);
        if (!q.exec()) return reasonOf(q.lastError());
        if (auto error = after(q, first + n)) return error;
    }
    return std::nullopt;
}

// Reads the rows of `keys` from a file of `version`, calling found(i, key,
// memory) for each place i in `keys` whose key has a row. When the keys are
// many of the rows, every row is read and those of other keys left out;
// otherwise one statement looks each key up: the keys go in as one blob, 32
// bytes each, which a recursive count cuts apart.
template <typename Found>
std::optional<QString> readRows(const QSqlDatabase& db, qint32 version,
                                const std::vector<Key>& keys, Found found) {
    if (keys.empty()) return std::nullopt;
    const bool isVersion1 = version == 1;
    const QString columns = isVersion1 ? kVersion1Columns : kQuestionColumns;
    qint64 rows = 0;
    {
        QSqlQuery count(db);
        count.setForwardOnly(true);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM question")) || !count.next()) {
            return reasonOf(count.lastError());
        }
        rows = count.value(0).toLongLong();
    }
    const bool readsAll = rows <= 2 * static_cast<qint64>(keys.size()) + 64;
    // Reading all: each key's first place, and each place's next of the same
    // key. Looking up: the place of each key in the blob.
    QHash<HashedKey, std::pair<qsizetype, qsizetype>> firstAndLast;
    std::vector<qsizetype> next;
    std::vector<qsizetype> places;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (readsAll) {
        firstAndLast.reserve(static_cast<qsizetype>(keys.size()));
        next.assign(keys.size(), -1);
        for (qsizetype i = 0; i < static_cast<qsizetype>(keys.size()); ++i) {
            const HashedKey key{keys[static_cast<std::size_t>(i)]};
            const auto at = firstAndLast.find(key);
            if (at == firstAndLast.end()) {
                firstAndLast.insert(key, {i, i});
            } else {
                next[static_cast<std::size_t>(at->second)] = i;
                at->second = i;
            }
        }
        if (!q.exec(QStringLiteral("SELECT %1 FROM question").arg(columns))) {
            return reasonOf(q.lastError());
        }
    } else {
        QByteArray all;
        all.reserve(static_cast<qsizetype>(keys.size()) * kKeySize);
        for (qsizetype i = 0; i < static_cast<qsizetype>(keys.size()); ++i) {
            // A key of another length cannot be stored; it is found nowhere.
            if (keys[static_cast<std::size_t>(i)].size() != kKeySize) continue;
            all += keys[static_cast<std::size_t>(i)];
            places.push_back(i);
        }
        const QString sql =
            QStringLiteral(
                "WITH RECURSIVE place(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM place"
                " WHERE i + 1 < :count)"
                " SELECT %1, i FROM place JOIN question ON key = substr(:keys, i * %2 + 1, %2)")
                .arg(columns)
                .arg(kKeySize);
        if (!q.prepare(sql)) return reasonOf(q.lastError());
        q.bindValue(QStringLiteral(":count"), static_cast<qsizetype>(places.size()));
        q.bindValue(QStringLiteral(":keys"), all);
        if (!q.exec()) return reasonOf(q.lastError());
    }
    while (q.next()) {
        const Key key = q.value(0).toByteArray();
        qsizetype place = -1;
        if (readsAll) {
            const auto at = firstAndLast.constFind(HashedKey{key});
            if (at == firstAndLast.constEnd()) continue;
            place = at->first;
        } else {
            // The place comes after the columns.
            const int placeColumn = isVersion1 ? 7 : 2;
            place = places[static_cast<std::size_t>(q.value(placeColumn).toLongLong())];
        }
        const std::optional<QuestionMemory> m = isVersion1 ? version1RowOf(q) : rowOf(q);
        if (!m) return MemoryStore::tr("a question's memory is damaged");
        found(place, key, *m);
        if (readsAll) {
            for (qsizetype i = next[static_cast<std::size_t>(place)]; i >= 0;
                 i = next[static_cast<std::size_t>(i)]) {
                found(i, key, *m);
            }
        }
    }
    if (q.lastError().isValid()) return reasonOf(q.lastError());
    return std::nullopt;
}

// Reads the rows of `keys` into `into`.
std::optional<QString> readRows(const QSqlDatabase& db, qint32 version,
                                const std::vector<Key>& keys, Recall& into) {
    return readRows(db, version, keys, [&into](qsizetype, const Key& key, const QuestionMemory& m) {
        // A table read whole comes in key order: mostly at
        // the end of `into`.
        if (into.empty() || into.rbegin()->first < key) {
            into.emplace_hint(into.end(), key, m);
        } else {
            into.insert_or_assign(key, m);
        }
    });
}

// Writes `rows` into `table` (of the current version), replacing rows of the
// same keys; after(query, written) runs after each batch.
// Runs `insert` (an INSERT ... SELECT ... FROM place, where place counts i
// from 0 to n - 1 and :first and :second are bound) over `total` rows in
// batches: fill(first, n, firstBlob, secondBlob) fills the two values of
// rows first..first+n-1, and after(written) runs after each batch.
template <typename Fill, typename After>
std::optional<QString> writeInBatches(const QSqlDatabase& db, const QString& insert,
                                      qsizetype total, Fill fill, After after) {
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("WITH RECURSIVE place(i) AS (SELECT 0 UNION ALL"
                                  " SELECT i + 1 FROM place WHERE i + 1 < :count) ") +
                   insert)) {
        return reasonOf(q.lastError());
    }
    QByteArray first;
    QByteArray second;
    for (qsizetype done = 0; done < total; done += kRowsPerWrite) {
        const qsizetype n = std::min(kRowsPerWrite, total - done);
        first.clear();
        second.clear();
        fill(done, n, first, second);
        q.bindValue(QStringLiteral(":count"), n);
        q.bindValue(QStringLiteral(":first"), first);
        q.bindValue(QStringLiteral(":second"), second);
        if (!q.exec()) return reasonOf(q.lastError());
        if (auto error = after(done + n)) return error;
    }
    return std::nullopt;
}

// Writes `rows` (iterators to key and memory) into `table` (of the current
// version), replacing rows of the same keys; after(written) runs after each
// batch.
template <typename Rows, typename After>
std::optional<QString> writeRows(const QSqlDatabase& db, const QString& table, const Rows& rows,
                                 After after) {
    return writeInBatches(
        db,
        QStringLiteral("INSERT OR REPLACE INTO %1 (key, memory)"
                       " SELECT substr(:first, i * %2 + 1, %2), substr(:second, i * %3 + 1, %3)"
                       " FROM place")
            .arg(table)
            .arg(kKeySize)
            .arg(kPackedSize),
        static_cast<qsizetype>(rows.size()),
        [&rows](qsizetype first, qsizetype n, QByteArray& keys, QByteArray& memories) {
            keys.reserve(n * kKeySize);
            memories.reserve(n * kPackedSize);
            for (qsizetype i = first; i < first + n; ++i) {
                const auto& [key, m] = *rows[static_cast<std::size_t>(i)];
                keys += key;
                memories += packed(m);
            }
        },
        after);
}

// Brings a version-1 file to the current version, inside the caller's
// transaction: every question's counts are kept and its box becomes an FSRS
// state (fromBox). No review log is made up for its past.
std::optional<QString> migrateFromVersion1(const QSqlDatabase& db) {
    Recall memory;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM question").arg(kVersion1Columns))) {
            return reasonOf(q.lastError());
        }
        while (q.next()) memory.insert_or_assign(q.value(0).toByteArray(), *version1RowOf(q));
        if (q.lastError().isValid()) return reasonOf(q.lastError());
    }
    QStringList steps = schemaOf(QStringLiteral("question_new"));
    for (const QString& sql : steps) {
        if (const auto error = exec(db, sql)) return error;
    }
    std::vector<Recall::const_iterator> rows;
    rows.reserve(memory.size());
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) rows.push_back(it);
    if (const auto error =
            writeRows(db, QStringLiteral("question_new"), rows,
                      [](qsizetype) -> std::optional<QString> { return std::nullopt; })) {
        return error;
    }
    const QString rest[] = {
        QStringLiteral("DROP TABLE question"),
        QStringLiteral("ALTER TABLE question_new RENAME TO question"),
        QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion),
    };
    for (const QString& sql : rest) {
        if (const auto error = exec(db, sql)) return error;
    }
    return std::nullopt;
}

// Brings a version-2 file to the current version, inside the caller's
// transaction: its kept forecasts, if any, gain the exam's prior, the
// tables of each question's forecast and outcome are made (the runs kept
// before have none), and then what version 4 adds.
std::optional<QString> migrateFromVersion2(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                               "'kept_forecast'")) ||
        !q.next()) {
        return reasonOf(q.lastError());
    }
    const bool hasForecasts = q.value(0).toInt() > 0;
    q.finish();
    QStringList steps;
    if (hasForecasts) steps << QStringLiteral("ALTER TABLE kept_forecast ADD COLUMN prior REAL");
    steps << keptForecastTables() << version4Steps();
    for (const QString& sql : steps) {
        if (const auto error = exec(db, sql)) return error;
    }
    return std::nullopt;
}

// Brings a version-3 file to the current version, inside the caller's
// transaction: the reviews logged before it have no basis of the chance of a
// guess (it counts as 0), and no weights are fitted yet.
std::optional<QString> migrateFromVersion3(const QSqlDatabase& db) {
    for (const QString& sql : version4Steps()) {
        if (const auto error = exec(db, sql)) return error;
    }
    return std::nullopt;
}

// Makes the table of the states the review log starts from, inside the
// caller's transaction, when the file has none yet. A question remembered
// before the log was kept (its first answer unknown) starts from the state
// it has now if the log holds none of its reviews; one reviewed since, in a
// file kept before this table was, has no known start.
std::optional<QString> ensureStarts(const QSqlDatabase& db) {
    bool exists = false;
    if (auto error = side::hasTable(db, QStringLiteral("review_start"), exists)) return error;
    if (exists) return std::nullopt;
    const QString steps[] = {
        QStringLiteral("CREATE TABLE review_start ("
                       " key BLOB PRIMARY KEY NOT NULL,"
                       " memory BLOB NOT NULL"  // packed, as question's
                       ") WITHOUT ROWID"),
        // The flags' byte without 2: the first answer is unknown.
        QStringLiteral("INSERT INTO review_start (key, memory)"
                       " SELECT key, memory FROM question"
                       " WHERE hex(substr(memory, %1, 1)) IN ('00', '01', '04', '05')"
                       " AND key NOT IN (SELECT key FROM review)")
            .arg(kPackedSize),
    };
    for (const QString& sql : steps) {
        if (auto error = exec(db, sql)) return error;
    }
    return std::nullopt;
}

// The whole review log of a file of `version` (2 or later) in the order
// recorded, and the states it starts from (Store::reviewLog).
std::optional<QString> readReviewLog(const QSqlDatabase& db, qint32 version,
                                     std::vector<Review>& log, Recall& starts) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // In the order recorded, which is the order applied even where the
    // clock was put back between two runs.
    if (!q.exec(
            QStringLiteral("SELECT %1 FROM review ORDER BY rowid").arg(reviewColumns(version)))) {
        return reasonOf(q.lastError());
    }
    while (q.next()) {
        Review r;
        if (auto error = reviewFrom(q, r)) return error;
        log.push_back(std::move(r));
    }
    if (q.lastError().isValid()) return reasonOf(q.lastError());
    q.finish();
    bool hasStarts = false;
    if (auto error = side::hasTable(db, QStringLiteral("review_start"), hasStarts)) return error;
    if (hasStarts && !q.exec(QStringLiteral("SELECT key, memory FROM review_start"))) {
        return reasonOf(q.lastError());
    }
    while (hasStarts && q.next()) {
        const std::optional<QuestionMemory> m = rowOf(q);
        if (!m) return MemoryStore::tr("a question's memory is damaged");
        starts.insert_or_assign(q.value(0).toByteArray(), *m);
    }
    if (q.lastError().isValid()) return reasonOf(q.lastError());
    return std::nullopt;
}

QByteArray packedWeights(const Weights& weights) {
    QByteArray bytes(kWeightsSize, Qt::Uninitialized);
    for (std::size_t i = 0; i < weights.w.size(); ++i) {
        qToLittleEndian<quint64>(std::bit_cast<quint64>(weights.w[i]),
                                 bytes.data() + static_cast<qsizetype>(i) * 8);
    }
    return bytes;
}

std::optional<Weights> unpackedWeights(const QByteArray& bytes) {
    if (bytes.size() != kWeightsSize) return std::nullopt;
    Weights weights;
    for (std::size_t i = 0; i < weights.w.size(); ++i) {
        weights.w[i] = std::bit_cast<double>(
            qFromLittleEndian<quint64>(bytes.constData() + static_cast<qsizetype>(i) * 8));
        if (!std::isfinite(weights.w[i])) return std::nullopt;
    }
    return weights;
}

// An evaluation's two columns, both empty or both numbers.
std::optional<HeldOutScore> scoreFrom(const QVariant& logLoss, const QVariant& rmseBins) {
    if (logLoss.isNull() || rmseBins.isNull()) return std::nullopt;
    return HeldOutScore{logLoss.toDouble(), rmseBins.toDouble()};
}

QVariant logLossOf(const std::optional<HeldOutScore>& s) {
    return s ? QVariant(s->logLoss) : QVariant(QMetaType(QMetaType::Double));
}

QVariant rmseBinsOf(const std::optional<HeldOutScore>& s) {
    return s ? QVariant(s->rmseBins) : QVariant(QMetaType(QMetaType::Double));
}

// Ends a write transaction: commits, or rolls back and gives the reason.
std::optional<QString> finish(const QSqlDatabase& db, std::optional<QString> failed) {
    if (!failed) failed = exec(db, QStringLiteral("COMMIT"));
    if (failed) exec(db, QStringLiteral("ROLLBACK"));
    return failed;
}

}  // namespace

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + kFileName;
}

Store::Store(QString path) : path_(std::move(path)) {}

Store::~Store() { close(); }

void Store::close() {
    if (connection_.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    // Only once every handle of the connection is gone.
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
    opened_ = false;
}

exam::Status Store::failure(const exam::TranslatedText& what, const QString& reason) const {
    return {exam::Status::IoError, path_, reason, what};
}

exam::Status Store::open(Access access) {
    close();
    readOnly_ = access == Access::ReadOnly;
    hasTable_ = false;
    version_ = kSchemaVersion;
    if (readOnly_ && !QFileInfo::exists(path_)) {
        opened_ = true;  // nothing remembered yet
        return {};
    }
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        return failure(kCannotOpen, MemoryStore::tr("Qt's SQLite driver is not installed"));
    }
    exam::Status connected;
    if (readOnly_) {
        // Writable where the file may be written, so that the first read rolls
        // a hot journal back; only a file that cannot be opened so is opened
        // for reading alone.
        connected = openConnection(false, false);
        if (!connected.ok()) connected = openConnection(true, false);
    } else {
        const QString folder = QFileInfo(path_).absolutePath();
        if (!QDir().mkpath(folder)) {
            return failure(kCannotOpen, MemoryStore::tr("the folder %1 cannot be created")
                                            .arg(QDir::toNativeSeparators(folder)));
        }
        connected = openConnection(false, true);
    }
    if (!connected.ok()) return connected;
    const exam::Status checked = checkSchema(!readOnly_);
    if (!checked.ok()) {
        close();
        return checked;
    }
    opened_ = true;
    return {};
}

exam::Status Store::openConnection(bool readOnly, bool mayCreate) {
    close();
    connection_ = connectionName();
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000");
    QString name = path_;
    if (readOnly) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    } else if (!mayCreate) {
        // SQLite's "mode=rw" opens for writing but never creates the file.
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        name =
            QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw");
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connection_);
    db.setDatabaseName(name);
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString reason = reasonOf(db.lastError());
        db = QSqlDatabase();
        close();
        return failure(kCannotOpen, reason);
    }
    return {};
}

exam::Status Store::checkSchema(bool mayWrite) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Header header;
    if (const auto error = readHeader(db, header)) return failure(kCannotOpen, *error);

    const bool mayMigrate = header.applicationId == kApplicationId && header.version >= 1 &&
                            header.version < kSchemaVersion;
    bool hasStarts = false;
    if (header.applicationId == kApplicationId && header.version == kSchemaVersion && mayWrite) {
        if (const auto error = side::hasTable(db, QStringLiteral("review_start"), hasStarts)) {
            return failure(kCannotOpen, *error);
        }
    }
    const bool lacksStarts =
        header.applicationId == kApplicationId && header.version == kSchemaVersion && !hasStarts;
    if ((header.isEmpty() || mayMigrate || lacksStarts) && mayWrite) {
        // Another instance may be creating or migrating it at this moment:
        // the check is made again under the write lock.
        if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
            return failure(kCannotOpen, *error);
        }
        std::optional<QString> error = readHeader(db, header);
        if (!error && header.isEmpty()) {
            QStringList schema = schemaOf(QStringLiteral("question"));
            schema << QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)
                   << QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion);
            for (const QString& sql : schema) {
                if (!error) error = exec(db, sql);
            }
            if (!error) header = {kApplicationId, kSchemaVersion, 3};
        } else if (!error && header.applicationId == kApplicationId && header.version == 1) {
            error = migrateFromVersion1(db);
            if (!error) header.version = kSchemaVersion;
        } else if (!error && header.applicationId == kApplicationId && header.version == 2) {
            error = migrateFromVersion2(db);
            if (!error) header.version = kSchemaVersion;
        } else if (!error && header.applicationId == kApplicationId && header.version == 3) {
            error = migrateFromVersion3(db);
            if (!error) header.version = kSchemaVersion;
        }
        if (!error && header.applicationId == kApplicationId && header.version == kSchemaVersion) {
            error = ensureStarts(db);
        }
        if (const auto failed = finish(db, error)) return failure(kCannotOpen, *failed);
    }

    if (header.isEmpty()) return {};  // read-only: an empty memory
    if (header.applicationId != kApplicationId) {
        return failure(kCannotOpen, MemoryStore::tr("it is not Quandrel's question memory"));
    }
    if (header.version > kSchemaVersion) {
        return failure(kCannotOpen,
                       MemoryStore::tr("it was written by a newer version of Quandrel"));
    }
    if (header.version < 1) {
        return failure(kCannotOpen, MemoryStore::tr("it has no known format version"));
    }
    version_ = static_cast<qint32>(header.version);  // older only when read-only
    hasTable_ = true;
    return {};
}

std::optional<exam::Status> Store::refusesWrites() const {
    if (!opened_) return failure(kCannotWrite, MemoryStore::tr("it is not open"));
    if (readOnly_ || !hasTable_) {
        return failure(kCannotWrite, MemoryStore::tr("it is open for reading only"));
    }
    return std::nullopt;
}

exam::Status Store::recall(const std::vector<Key>& keys, Recall& recalled) const {
    if (!opened_) {
        return failure(kCannotRead, MemoryStore::tr("it is not open"));
    }
    Recall read;
    if (hasTable_) {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (const auto error = readRows(db, version_, keys, read)) {
            return failure(kCannotRead, *error);
        }
    }
    recalled = std::move(read);
    return {};
}

exam::Status Store::recall(const std::vector<Key>& keys,
                           std::vector<std::optional<QuestionMemory>>& perQuestion) const {
    if (!opened_) {
        return failure(kCannotRead, MemoryStore::tr("it is not open"));
    }
    std::vector<std::optional<QuestionMemory>> read(keys.size());
    if (hasTable_) {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (const auto error = readRows(db, version_, keys,
                                        [&read](qsizetype i, const Key&, const QuestionMemory& m) {
                                            read[static_cast<std::size_t>(i)] = m;
                                        })) {
            return failure(kCannotRead, *error);
        }
    }
    perQuestion = std::move(read);
    return {};
}

exam::Status Store::reviews(const std::vector<Key>& keys, std::vector<Review>& reviews) const {
    if (!opened_) {
        return failure(kCannotRead, MemoryStore::tr("it is not open"));
    }
    std::vector<Review> read;
    if (hasTable_ && version_ >= 2) {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        const std::optional<QString> error = inBatches(
            db,
            QStringLiteral("SELECT %1 FROM review WHERE key IN (%2) ORDER BY at_ms, rowid")
                .arg(reviewColumns(version_), QStringLiteral("%1")),
            QStringLiteral("?"), static_cast<qsizetype>(keys.size()), kKeysPerDelete,
            [&keys](QSqlQuery& q, qsizetype first, qsizetype n) {
                for (qsizetype i = 0; i < n; ++i) {
                    q.bindValue(static_cast<int>(i), keys[static_cast<std::size_t>(first + i)]);
                }
            },
            [&read](QSqlQuery& q, qsizetype) -> std::optional<QString> {
                while (q.next()) {
                    Review r;
                    if (auto error = reviewFrom(q, r)) return error;
                    read.push_back(std::move(r));
                }
                if (q.lastError().isValid()) return reasonOf(q.lastError());
                return std::nullopt;
            });
        if (error) return failure(kCannotRead, *error);
        // Batches each come in time order; together they are put in it again.
        std::stable_sort(read.begin(), read.end(),
                         [](const Review& a, const Review& b) { return a.atMs < b.atMs; });
    }
    reviews = std::move(read);
    return {};
}

exam::Status Store::reviewLog(std::vector<Review>& log, Recall& starts) const {
    if (!opened_) {
        return failure(kCannotRead, MemoryStore::tr("it is not open"));
    }
    std::vector<Review> readLog;
    Recall readStarts;
    if (hasTable_ && version_ >= 2) {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (const auto error = readReviewLog(db, version_, readLog, readStarts)) {
            return failure(kCannotRead, *error);
        }
    }
    log = std::move(readLog);
    starts = std::move(readStarts);
    return {};
}

exam::Status Store::record(const std::vector<Outcome>& outcomes, qint64 atMs,
                           const Scheduler& scheduler, run::RunKind kind, const QString& keptRunOf,
                           const std::optional<KeptScore>& score) {
    if (const auto refused = refusesWrites()) return *refused;
    if (outcomes.empty() && keptRunOf.isEmpty() && !score) return {};
    // A key of another length than a question's cannot be stored; none comes
    // from an exam.
    std::vector<Key> keys;
    keys.reserve(outcomes.size());
    for (const Outcome& o : outcomes) {
        if (o.key.size() != kKeySize) {
            return failure(kCannotWrite, MemoryStore::tr("a question's key is damaged"));
        }
        keys.push_back(o.key);
    }
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
        return failure(kCannotWrite, *error);
    }

    // The run's questions as they stand, then every outcome applied in order.
    Recall memory;
    std::optional<QString> error = readRows(db, version_, keys, memory);
    if (!error) {
        for (const Outcome& o : outcomes)
            memory[o.key] = scheduler.apply(memory[o.key], o.right, atMs);
    }

    // The rows in key order, each written once however often the run asked it.
    std::vector<Recall::const_iterator> rows;
    rows.reserve(memory.size());
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) rows.push_back(it);
    if (!error) {
        error = writeRows(db, QStringLiteral("question"), rows,
                          [this](qsizetype written) -> std::optional<QString> {
                              if (writeProbe_) writeProbe_(written);
                              return std::nullopt;
                          });
    }
    // Every outcome also goes into the review log; the time and the kind are
    // the run's. A run's outcomes share one moment: they go in key order,
    // each question's own in run order, so that the log's index by key takes
    // them page by page, not at random.
    std::vector<std::size_t> logOrder(outcomes.size());
    std::iota(logOrder.begin(), logOrder.end(), std::size_t{0});
    std::stable_sort(logOrder.begin(), logOrder.end(), [&outcomes](std::size_t a, std::size_t b) {
        return outcomes[a].key < outcomes[b].key;
    });
    if (!error) {
        error = writeInBatches(
            db,
            QStringLiteral(
                "INSERT INTO review (key, at_ms, was_right, kind, question_kind, choices)"
                " SELECT substr(:first, i * %1 + 1, %1), %2,"
                " substr(:second, i * 4 + 1, 1) = x'31', '%3',"
                " CASE substr(:second, i * 4 + 2, 1) WHEN x'2D' THEN NULL"
                " ELSE CAST(substr(:second, i * 4 + 2, 2) AS TEXT) END,"
                " nullif(unicode(substr(:second, i * 4 + 4, 1)), 45) - 48"
                " FROM place")
                .arg(kKeySize)
                .arg(atMs)
                .arg(run::logCodeOf(kind)),
            static_cast<qsizetype>(outcomes.size()),
            [&outcomes, &logOrder](qsizetype first, qsizetype n, QByteArray& keys,
                                   QByteArray& rest) {
                // Four bytes a row: '1' right or '0' wrong, the question's
                // code or "--" for none, its choices as a digit or '-' for
                // a basis not known.
                keys.reserve(n * kKeySize);
                rest.reserve(n * 4);
                for (qsizetype i = first; i < first + n; ++i) {
                    const Outcome& o = outcomes[logOrder[static_cast<std::size_t>(i)]];
                    keys += o.key;
                    rest += o.right ? '1' : '0';
                    const std::optional<exam::QuestionType> type =
                        o.basis ? o.basis->kind : std::nullopt;
                    rest.append(type ? kTypeCodes[static_cast<std::size_t>(*type)] : "--", 2);
                    rest +=
                        o.basis ? static_cast<char>('0' + std::clamp(o.basis->choices, 0, 9)) : '-';
                }
            },
            [](qsizetype) -> std::optional<QString> { return std::nullopt; });
    }
    if (!error && !keptRunOf.isEmpty()) error = removeKeptRun(db, keptRunOf);
    if (!error && score) error = writeScore(db, *score);
    if (const auto failed = finish(db, error)) return failure(kCannotWrite, *failed);
    return {};
}

exam::Status Store::forget(const std::vector<Key>& keys) {
    if (const auto refused = refusesWrites()) return *refused;
    if (keys.empty()) return {};
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
        return failure(kCannotWrite, *error);
    }
    std::optional<QString> error;
    for (const QString& table :
         {QStringLiteral("question"), QStringLiteral("review"), QStringLiteral("review_start")}) {
        if (error) break;
        error = inBatches(
            db, QStringLiteral("DELETE FROM %1 WHERE key IN (%2)").arg(table, QStringLiteral("%1")),
            QStringLiteral("?"), static_cast<qsizetype>(keys.size()), kKeysPerDelete,
            [&keys](QSqlQuery& q, qsizetype first, qsizetype n) {
                for (qsizetype i = 0; i < n; ++i) {
                    q.bindValue(static_cast<int>(i), keys[static_cast<std::size_t>(first + i)]);
                }
            },
            [](QSqlQuery&, qsizetype) -> std::optional<QString> { return std::nullopt; });
    }
    if (const auto failed = finish(db, error)) return failure(kCannotWrite, *failed);
    return {};
}

exam::Status Store::fittedWeights(std::optional<FittedWeights>& fitted) const {
    if (!opened_) {
        return failure(kCannotRead, MemoryStore::tr("it is not open"));
    }
    std::optional<FittedWeights> read;
    if (hasTable_ && version_ >= 4) {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(
                "SELECT weights, fitted_ms, reviews, items, log_loss_before, log_loss_after,"
                " rmse_bins_before, rmse_bins_after FROM fitted_weights WHERE id = 1"))) {
            return failure(kCannotRead, reasonOf(q.lastError()));
        }
        if (q.next()) {
            const std::optional<Weights> weights = unpackedWeights(q.value(0).toByteArray());
            if (!weights) {
                return failure(kCannotRead, MemoryStore::tr("the fitted weights are damaged"));
            }
            read = FittedWeights{.weights = *weights,
                                 .fittedMs = q.value(1).toLongLong(),
                                 .reviews = q.value(2).toInt(),
                                 .items = q.value(3).toInt(),
                                 .before = scoreFrom(q.value(4), q.value(6)),
                                 .after = scoreFrom(q.value(5), q.value(7))};
        }
        if (q.lastError().isValid()) return failure(kCannotRead, reasonOf(q.lastError()));
    }
    fitted = std::move(read);
    return {};
}

exam::Status Store::weightsInForce(Weights& weights) const {
    std::optional<FittedWeights> fitted;
    if (const exam::Status s = fittedWeights(fitted); !s.ok()) return s;
    weights = fitted ? fitted->weights : Weights{};
    return {};
}

exam::Status Store::adoptWeights(const FittedWeights& fitted, const base::Calendar& calendar) {
    if (!unpackedWeights(packedWeights(fitted.weights))) {
        return failure(kCannotWrite, MemoryStore::tr("a weight to keep is not a number"));
    }
    return putInForce(fitted.weights, calendar, [&fitted](const QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral(
                "INSERT OR REPLACE INTO fitted_weights (id, weights, fitted_ms, reviews, items,"
                " log_loss_before, log_loss_after, rmse_bins_before, rmse_bins_after)"
                " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
            return std::optional(reasonOf(q.lastError()));
        }
        q.addBindValue(packedWeights(fitted.weights));
        q.addBindValue(fitted.fittedMs);
        q.addBindValue(fitted.reviews);
        q.addBindValue(fitted.items);
        q.addBindValue(logLossOf(fitted.before));
        q.addBindValue(logLossOf(fitted.after));
        q.addBindValue(rmseBinsOf(fitted.before));
        q.addBindValue(rmseBinsOf(fitted.after));
        if (!q.exec()) return std::optional(reasonOf(q.lastError()));
        return std::optional<QString>();
    });
}

exam::Status Store::useDefaultWeights(const base::Calendar& calendar) {
    return putInForce(Weights{}, calendar, [](const QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("DELETE FROM fitted_weights"))) {
            return std::optional(reasonOf(q.lastError()));
        }
        return std::optional<QString>();
    });
}

exam::Status Store::putInForce(
    const Weights& weights, const base::Calendar& calendar,
    const std::function<std::optional<QString>(const QSqlDatabase&)>& keepWeights) {
    if (const auto refused = refusesWrites()) return *refused;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
        return failure(kCannotWrite, *error);
    }
    // The log as it stands under the write lock: a run another instance
    // records meanwhile is applied after this, with these weights.
    std::vector<Review> log;
    Recall starts;
    std::optional<QString> error = readReviewLog(db, version_, log, starts);
    if (!error) {
        const Recall rebuilt = rebuildStates(log, starts, Scheduler(calendar, weights));
        std::vector<Recall::const_iterator> rows;
        rows.reserve(rebuilt.size());
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it) rows.push_back(it);
        error = writeRows(db, QStringLiteral("question"), rows,
                          [this](qsizetype written) -> std::optional<QString> {
                              if (writeProbe_) writeProbe_(written);
                              return std::nullopt;
                          });
    }
    if (!error) error = keepWeights(db);
    if (const auto failed = finish(db, error)) return failure(kCannotWrite, *failed);
    return {};
}

std::vector<std::optional<QuestionMemory>> perQuestion(const std::vector<Key>& keys,
                                                       const Recall& recalled) {
    std::vector<std::optional<QuestionMemory>> memory(keys.size());
    // Hashed: looking 32768 keys up in the ordered map costs many times more.
    QHash<HashedKey, const QuestionMemory*> byKey;
    byKey.reserve(static_cast<qsizetype>(recalled.size()));
    for (const auto& [key, m] : recalled) byKey.insert(HashedKey{key}, &m);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = byKey.constFind(HashedKey{keys[i]});
        if (found != byKey.constEnd()) memory[i] = **found;
    }
    return memory;
}

}  // namespace memory
