// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/MemoryStore.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "core/exam/Translations.h"
#include "core/memory/KeptRun.h"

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
const QString kFileName = QStringLiteral("progress.sqlite");

// Rows go in batches of one statement each, prepared once and run again for
// every full batch. Qt looks each bound value up by its place, in time that
// grows with the number of values in the statement, so batches stay small.
constexpr qsizetype kKeysPerSelect = 64;
constexpr qsizetype kRowsPerInsert = 32;  // 7 values each
constexpr qsizetype kKeysPerDelete = 64;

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

QuestionMemory rowOf(const QSqlQuery& q) {
    QuestionMemory m;
    m.seen = q.value(1).toInt();
    m.missed = q.value(2).toInt();
    m.lastRight = q.value(3).toInt() != 0;
    m.lastMs = q.value(4).toLongLong();
    m.box = q.value(5).toInt();
    m.dueMs = q.value(6).toLongLong();
    return m;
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

// Reads the rows of `keys` into `into`.
std::optional<QString> readRows(const QSqlDatabase& db, const std::vector<Key>& keys,
                                Recall& into) {
    return inBatches(
        db,
        QStringLiteral("SELECT key, seen, missed, last_right, last_ms, box, due_ms "
                       "FROM question WHERE key IN (%1)"),
        QStringLiteral("?"), static_cast<qsizetype>(keys.size()), kKeysPerSelect,
        [&keys](QSqlQuery& q, qsizetype first, qsizetype n) {
            for (qsizetype i = 0; i < n; ++i) {
                q.bindValue(static_cast<int>(i), keys[static_cast<std::size_t>(first + i)]);
            }
        },
        [&into](QSqlQuery& q, qsizetype) -> std::optional<QString> {
            while (q.next()) into[q.value(0).toByteArray()] = rowOf(q);
            if (q.lastError().isValid()) return reasonOf(q.lastError());
            return std::nullopt;
        });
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
    if (readOnly_ && !QFileInfo::exists(path_)) {
        opened_ = true;  // nothing remembered yet
        return {};
    }
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        return failure(kCannotOpen, MemoryStore::tr("Qt's SQLite driver is not installed"));
    }
    if (!readOnly_) {
        const QString folder = QFileInfo(path_).absolutePath();
        if (!QDir().mkpath(folder)) {
            return failure(kCannotOpen, MemoryStore::tr("the folder %1 cannot be created")
                                            .arg(QDir::toNativeSeparators(folder)));
        }
    }
    connection_ = connectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connection_);
        db.setDatabaseName(path_);
        db.setConnectOptions(readOnly_
                                 ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            const QString reason = reasonOf(db.lastError());
            db = QSqlDatabase();
            close();
            return failure(kCannotOpen, reason);
        }
    }
    const exam::Status checked = checkSchema(!readOnly_);
    if (!checked.ok()) {
        close();
        return checked;
    }
    opened_ = true;
    return {};
}

exam::Status Store::checkSchema(bool mayCreate) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Header header;
    if (const auto error = readHeader(db, header)) return failure(kCannotOpen, *error);

    if (header.isEmpty() && mayCreate) {
        // Another instance may be creating it at this moment: the check is
        // made again under the write lock.
        if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
            return failure(kCannotOpen, *error);
        }
        std::optional<QString> error = readHeader(db, header);
        if (!error && header.isEmpty()) {
            const QString schema[] = {
                QStringLiteral("CREATE TABLE question ("
                               " key BLOB PRIMARY KEY NOT NULL,"
                               " seen INTEGER NOT NULL,"
                               " missed INTEGER NOT NULL,"
                               " last_right INTEGER NOT NULL,"
                               " last_ms INTEGER NOT NULL,"
                               " box INTEGER NOT NULL,"
                               " due_ms INTEGER NOT NULL"
                               ") WITHOUT ROWID"),
                QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion),
            };
            for (const QString& sql : schema) {
                if (!error) error = exec(db, sql);
            }
            if (!error) header = {kApplicationId, kSchemaVersion, 1};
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
    if (header.version < kSchemaVersion) {
        return failure(kCannotOpen, MemoryStore::tr("it has no known format version"));
    }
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
        if (const auto error = readRows(db, keys, read)) {
            return failure(kCannotRead, *error);
        }
    }
    recalled = std::move(read);
    return {};
}

exam::Status Store::record(const std::vector<Outcome>& outcomes, qint64 atMs,
                           const QString& keptRunOf) {
    if (const auto refused = refusesWrites()) return *refused;
    if (outcomes.empty() && keptRunOf.isEmpty()) return {};
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (const auto error = exec(db, QStringLiteral("BEGIN IMMEDIATE"))) {
        return failure(kCannotWrite, *error);
    }

    // The run's questions as they stand, then every outcome applied in order.
    std::vector<Key> keys;
    keys.reserve(outcomes.size());
    for (const Outcome& o : outcomes) keys.push_back(o.key);
    Recall memory;
    std::optional<QString> error = readRows(db, keys, memory);
    if (!error) {
        for (const Outcome& o : outcomes) memory[o.key] = apply(memory[o.key], o.right, atMs);
    }

    // The rows in key order, each written once however often the run asked it.
    std::vector<Recall::const_iterator> rows;
    rows.reserve(memory.size());
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) rows.push_back(it);
    if (!error) {
        error = inBatches(
            db,
            QStringLiteral("INSERT OR REPLACE INTO question "
                           "(key, seen, missed, last_right, last_ms, box, due_ms) VALUES %1"),
            QStringLiteral("(?,?,?,?,?,?,?)"), static_cast<qsizetype>(rows.size()), kRowsPerInsert,
            [&rows](QSqlQuery& q, qsizetype first, qsizetype n) {
                for (qsizetype i = 0; i < n; ++i) {
                    const auto& [key, m] = *rows[static_cast<std::size_t>(first + i)];
                    const int at = static_cast<int>(i) * 7;
                    q.bindValue(at, key);
                    q.bindValue(at + 1, m.seen);
                    q.bindValue(at + 2, m.missed);
                    q.bindValue(at + 3, m.lastRight ? 1 : 0);
                    q.bindValue(at + 4, m.lastMs);
                    q.bindValue(at + 5, m.box);
                    q.bindValue(at + 6, m.dueMs);
                }
            },
            [this](QSqlQuery&, qsizetype written) -> std::optional<QString> {
                if (writeProbe_) writeProbe_(written);
                return std::nullopt;
            });
    }
    if (!error && !keptRunOf.isEmpty()) error = removeKeptRun(db, keptRunOf);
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
    const std::optional<QString> error = inBatches(
        db, QStringLiteral("DELETE FROM question WHERE key IN (%1)"), QStringLiteral("?"),
        static_cast<qsizetype>(keys.size()), kKeysPerDelete,
        [&keys](QSqlQuery& q, qsizetype first, qsizetype n) {
            for (qsizetype i = 0; i < n; ++i) {
                q.bindValue(static_cast<int>(i), keys[static_cast<std::size_t>(first + i)]);
            }
        },
        [](QSqlQuery&, qsizetype) -> std::optional<QString> { return std::nullopt; });
    if (const auto failed = finish(db, error)) return failure(kCannotWrite, *failed);
    return {};
}

std::vector<std::optional<QuestionMemory>> perQuestion(const std::vector<Key>& keys,
                                                       const Recall& recalled) {
    std::vector<std::optional<QuestionMemory>> memory(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = recalled.find(keys[i]);
        if (found != recalled.end()) memory[i] = found->second;
    }
    return memory;
}

}  // namespace memory
