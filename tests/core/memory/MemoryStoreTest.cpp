// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include "ChildStep.h"
#include "Schedulers.h"
#include "TempDir.h"
#include "core/memory/Guessing.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/RebuildStates.h"

namespace {

using memory::Key;
using memory::Outcome;
using memory::QuestionMemory;
using memory::Recall;
using memory::Store;

constexpr qint64 kMonday = 1'800'000'000'000;  // ms since the epoch
constexpr qint64 kTuesday = kMonday + memory::kDayMs;

Key KeyNumber(int n) {
    Key k(memory::kKeySize, '\0');
    k[0] = static_cast<char>(n & 0xFF);
    k[1] = static_cast<char>(n >> 8);
    return k;
}

std::vector<Key> Keys(int count) {
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) keys.push_back(KeyNumber(i));
    return keys;
}

std::vector<Outcome> AllOf(const std::vector<Key>& keys, bool right) {
    std::vector<Outcome> run;
    for (const Key& k : keys) run.push_back({k, right});
    return run;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs SQL on a database file through a connection of the test's own.
void RawSql(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("raw-test-connection");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

qint64 RawPragma(const QString& path, const QString& pragma) {
    const QString name = QStringLiteral("raw-test-connection");
    qint64 value = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA ") + pragma) && q.next()) {
                value = q.value(0).toLongLong();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

class MemoryStore : public ::testing::Test {
  protected:
    TempDir dir;
    // In a folder that does not exist yet.
    QString path = dir.Path(QStringLiteral("data/Quandrel/progress.sqlite"));
};

TEST_F(MemoryStore, RecordsARunAndRecallsIt) {
    const Key a = KeyNumber(1), b = KeyNumber(2), c = KeyNumber(3), never = KeyNumber(4);
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record({{a, true}, {b, false}}, kMonday, UtcScheduler()).ok());
        // The same question twice in one run is applied in order.
        ASSERT_TRUE(
            store.record({{a, false}, {c, false}, {c, true}}, kTuesday, UtcScheduler()).ok());
    }
    EXPECT_EQ(RawPragma(path, QStringLiteral("application_id")), 0x514E4452);
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 4);

    // A second store, as a second instance of the program would open it.
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    Recall recalled;
    const exam::Status s = reader.recall({a, b, c, never}, recalled);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    const QuestionMemory empty;
    const Recall expected = {
        {a, UtcScheduler().apply(UtcScheduler().apply(empty, true, kMonday), false, kTuesday)},
        {b, UtcScheduler().apply(empty, false, kMonday)},
        {c, UtcScheduler().apply(UtcScheduler().apply(empty, false, kTuesday), true, kTuesday)},
    };
    EXPECT_EQ(recalled, expected);
    EXPECT_EQ(recalled.at(a).firstRight, std::optional<bool>(true));
    EXPECT_EQ(recalled.at(c).firstRight, std::optional<bool>(false));
    EXPECT_EQ(recalled.at(c).missed, 1);

    const std::vector<std::optional<QuestionMemory>> per =
        memory::perQuestion({never, c, a}, recalled);
    ASSERT_EQ(per.size(), 3u);
    EXPECT_FALSE(per[0]);
    EXPECT_EQ(per[1], expected.at(c));
    EXPECT_EQ(per[2], expected.at(a));
}

TEST_F(MemoryStore, ALargeRunIsRecordedAndForgottenWhole) {
    const std::vector<Key> keys = Keys(1200);  // several batches
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.record(AllOf(keys, true), kMonday, UtcScheduler()).ok());
    Recall recalled;
    ASSERT_TRUE(store.recall(keys, recalled).ok());
    ASSERT_EQ(recalled.size(), keys.size());
    EXPECT_EQ(recalled.at(keys.back()), UtcScheduler().apply({}, true, kMonday));

    const std::vector<Key> forgotten(keys.begin() + 100, keys.begin() + 700);
    ASSERT_TRUE(store.forget(forgotten).ok());
    ASSERT_TRUE(store.recall(keys, recalled).ok());
    EXPECT_EQ(recalled.size(), keys.size() - forgotten.size());
    EXPECT_TRUE(recalled.contains(keys[99]));
    EXPECT_FALSE(recalled.contains(keys[100]));
    EXPECT_FALSE(recalled.contains(keys[699]));
    EXPECT_TRUE(recalled.contains(keys[700]));
}

// Read by question, a key that comes twice gets its memory twice, whether a
// few keys are looked up or most of the memory is read whole.
TEST_F(MemoryStore, RecallByQuestionMatchesTheMap) {
    const std::vector<Key> known = Keys(200);
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    std::vector<Outcome> outcomes = AllOf(known, true);
    for (std::size_t i = 0; i < known.size(); i += 3) outcomes[i].right = false;
    ASSERT_TRUE(store.record(outcomes, kMonday, UtcScheduler()).ok());
    const Key never = KeyNumber(999);
    std::vector<Key> most(known.begin(), known.begin() + 150);
    most.insert(most.begin() + 10, known[20]);
    most.push_back(never);
    most.push_back(known[0]);
    const std::vector<std::vector<Key>> cases = {
        {known[5], never, known[5], known[6]},  // looked up
        most,                                   // read whole
    };
    for (const std::vector<Key>& keys : cases) {
        SCOPED_TRACE(keys.size());
        Recall recalled;
        ASSERT_TRUE(store.recall(keys, recalled).ok());
        std::vector<std::optional<QuestionMemory>> per;
        ASSERT_TRUE(store.recall(keys, per).ok());
        EXPECT_EQ(per, memory::perQuestion(keys, recalled));
        EXPECT_EQ(std::count(per.begin(), per.end(), std::nullopt), 1);
    }
}

TEST_F(MemoryStore, EachStoreHasItsOwnConnectionAndRemovesIt) {
    {
        Store one(path), two(path);
        ASSERT_TRUE(one.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(two.open(Store::Access::ReadWrite).ok());
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), 2);
        ASSERT_TRUE(one.record({{KeyNumber(1), true}}, kMonday, UtcScheduler()).ok());
        ASSERT_TRUE(two.record({{KeyNumber(1), true}}, kTuesday, UtcScheduler()).ok());
        Recall recalled;
        ASSERT_TRUE(one.recall({KeyNumber(1)}, recalled).ok());
        EXPECT_EQ(recalled.at(KeyNumber(1)).seen, 2);
    }
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

TEST_F(MemoryStore, AMissingMemoryReadsAsEmptyAndIsNotCreated) {
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadOnly).ok());
    Recall recalled = {{KeyNumber(9), {}}};
    ASSERT_TRUE(store.recall(Keys(3), recalled).ok());
    EXPECT_TRUE(recalled.empty());
    const exam::Status refused = store.record({{KeyNumber(1), true}}, kMonday, UtcScheduler());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(path)) << refused.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));

    // An empty file, as another instance is about to fill it, is empty too.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    dir.WriteBytes(QStringLiteral("data/Quandrel/progress.sqlite"), {});
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    ASSERT_TRUE(reader.recall(Keys(3), recalled).ok());
    EXPECT_TRUE(recalled.empty());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(MemoryStore, TheDefaultPathIsInTheUsersDataFolder) {
    // The test program points XDG_DATA_HOME at a temporary folder.
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(memory::defaultPath().startsWith(home + u'/'))
        << memory::defaultPath().toStdString();
    EXPECT_TRUE(memory::defaultPath().endsWith(QStringLiteral("/progress.sqlite")));
}

// Files the store must refuse, for reading and for writing, without changing
// a byte of them.
TEST_F(MemoryStore, ADamagedForeignOrNewerFileIsRefusedAndLeftAlone) {
    QByteArray sqliteHeaderThenNoise("SQLite format 3\0", 16);
    sqliteHeaderThenNoise += QByteArray(4080, '\x5A');
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"not a database", [](const QString& p) { WriteFile(p, QByteArray(4096, 'x')); },
         "not a database"},
        {"damaged", [&](const QString& p) { WriteFile(p, sqliteHeaderThenNoise); }, ""},
        {"newer",
         [](const QString& p) {
             RawSql(p, {"CREATE TABLE question (key BLOB PRIMARY KEY)",
                        "PRAGMA application_id = 1364083794", "PRAGMA user_version = 5"});
         },
         "newer version"},
        {"foreign",
         [](const QString& p) {
             RawSql(p, {"CREATE TABLE notes (text)", "PRAGMA user_version = 1"});
         },
         "not Quandrel's"},
        {"foreign id", [](const QString& p) { RawSql(p, {"PRAGMA application_id = 42"}); },
         "not Quandrel's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.Path(QString::fromLatin1(c.what) + QStringLiteral(".sqlite"));
        c.make(file);
        const QByteArray before = FileBytes(file);
        ASSERT_FALSE(before.isEmpty());
        for (const Store::Access access : {Store::Access::ReadWrite, Store::Access::ReadOnly}) {
            Store store(file);
            const exam::Status s = store.open(access);
            EXPECT_FALSE(s.ok());
            EXPECT_FALSE(store.isOpen());
            EXPECT_TRUE(s.message().startsWith(QStringLiteral("Cannot open the question memory ") +
                                               file + QStringLiteral(": ")))
                << s.message().toStdString();
            EXPECT_TRUE(s.message().contains(QString::fromLatin1(c.reason)))
                << s.message().toStdString();
            EXPECT_FALSE(store.record({{KeyNumber(1), true}}, kMonday, UtcScheduler()).ok());
        }
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    }
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

// The child records a second run and ends itself in the middle of its
// transaction, as a killed program would: the memory keeps the first run.
TEST_F(MemoryStore, AProgramKilledWhileRecordingLeavesTheRunBefore) {
    const std::vector<Key> keys = Keys(600);
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record(AllOf(keys, true), kMonday, UtcScheduler()).ok());
    }
    const QByteArray before = FileBytes(path);

    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        Store store(path);
        if (!store.open(Store::Access::ReadWrite).ok()) return 10;
        store.setWriteProbe([](qsizetype written) {
            if (written >= 300) _exit(42);
        });
        report = store.record(AllOf(keys, false), kTuesday, UtcScheduler()).message().toUtf8();
        return 1;  // the probe never cut it off
    });
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10);
    ASSERT_EQ(child.exitCode, 42) << child.report.toStdString();
    // It ended with the transaction open: its journal is still there.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    Recall recalled;
    ASSERT_TRUE(store.recall(keys, recalled).ok());
    ASSERT_EQ(recalled.size(), keys.size());
    for (const auto& [key, m] : recalled) {
        ASSERT_EQ(m, UtcScheduler().apply({}, true, kMonday));
    }
    EXPECT_EQ(FileBytes(path), before);
}

// A program killed while writing, with the file itself already changed (its
// page cache kept small, so that SQLite writes pages before the commit): the
// journal left beside it is hot. A command that only reads rolls it back and
// reads the memory as it was, writing nothing else.
TEST_F(MemoryStore, AReadOnlyOpenRollsAHotJournalBackAndReads) {
    const std::vector<Key> keys = Keys(2000);
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record(AllOf(keys, true), kMonday, UtcScheduler()).ok());
    }
    const QByteArray before = FileBytes(path);
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(path);
        if (!db.open()) return 10;
        for (const char* sql :
             {"PRAGMA cache_size = 1", "BEGIN IMMEDIATE",
              "UPDATE question SET memory = zeroblob(41)", "DELETE FROM review"}) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(sql))) {
                report = q.lastError().text().toUtf8();
                return 11;
            }
        }
        _exit(42);
    });
    ASSERT_EQ(child.exitCode, 42) << child.report.toStdString();
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    ASSERT_NE(FileBytes(path), before) << "the file was not changed before the kill";

    Store reader(path);
    const exam::Status opened = reader.open(Store::Access::ReadOnly);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    Recall recalled;
    const exam::Status read = reader.recall(keys, recalled);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    ASSERT_EQ(recalled.size(), keys.size());
    for (const auto& [key, m] : recalled) ASSERT_EQ(m, UtcScheduler().apply({}, true, kMonday));
    std::vector<memory::Review> reviews;
    ASSERT_TRUE(reader.reviews(keys, reviews).ok());
    EXPECT_EQ(reviews.size(), keys.size());
    EXPECT_FALSE(reader.record({{keys[0], true}}, kTuesday, UtcScheduler()).ok());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(FileBytes(path), before);
}

// A memory written by the first format (boxes, no review log), as the
// program of that format left it: tests/core/memory/fixtures/memory-v1.sqlite
// holds eight questions, keys of 32 bytes 'a' to 'h', recorded in four runs.
struct Version1Row {
    char key;
    qint32 seen, missed;
    bool lastRight;
    qint64 lastMs;
    qint32 box;
};
const Version1Row kVersion1[] = {
    {'a', 1, 1, false, 1772355600000, 1}, {'b', 1, 0, true, 1772355600000, 2},
    {'c', 2, 0, true, 1772447400000, 3},  {'d', 3, 0, true, 1772734500000, 4},
    {'e', 4, 0, true, 1773301530000, 5},  {'f', 5, 1, true, 1773301530000, 3},
    {'g', 5, 0, true, 1773301530000, 5},  {'h', 2, 1, true, 1773301530000, 2},
};

Recall Version1AsMigrated() {
    Recall expected;
    for (const Version1Row& r : kVersion1) {
        QuestionMemory kept;
        kept.seen = r.seen;
        kept.missed = r.missed;
        kept.lastRight = r.lastRight;
        kept.lastMs = r.lastMs;
        expected[Key(memory::kKeySize, r.key)] = memory::fromBox(kept, r.box);
    }
    return expected;
}

std::vector<Key> Version1Keys() {
    std::vector<Key> keys;
    for (const Version1Row& r : kVersion1) keys.push_back(Key(memory::kKeySize, r.key));
    return keys;
}

class MemoryMigration : public MemoryStore {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/memory/fixtures/memory-v1.sqlite"),
            path));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }
};

TEST_F(MemoryMigration, AVersion1FileIsReadAsItIsWithoutWriting) {
    const QByteArray before = FileBytes(path);
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    Recall recalled;
    ASSERT_TRUE(reader.recall(Version1Keys(), recalled).ok());
    EXPECT_EQ(recalled, Version1AsMigrated());
    std::vector<memory::Review> reviews = {{}};
    ASSERT_TRUE(reader.reviews(Version1Keys(), reviews).ok());
    EXPECT_TRUE(reviews.empty());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 1);
}

TEST_F(MemoryMigration, TheFirstOpenForWritingKeepsEveryCountAndAppliesTheBoxTable) {
    {
        Store store(path);
        const exam::Status opened = store.open(Store::Access::ReadWrite);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    }
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 4);
    EXPECT_EQ(RawPragma(path, QStringLiteral("application_id")), 0x514E4452);

    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    Recall recalled;
    ASSERT_TRUE(store.recall(Version1Keys(), recalled).ok());
    const Recall expected = Version1AsMigrated();
    EXPECT_EQ(recalled, expected);
    // Box 1 is one Again: due a day after; box 2 one Good: three days after.
    const Key a(memory::kKeySize, 'a'), b(memory::kKeySize, 'b');
    EXPECT_EQ(recalled.at(a).dueMs, 1772355600000 + memory::kDayMs);
    EXPECT_EQ(recalled.at(b).dueMs, 1772355600000 + 3 * memory::kDayMs);
    EXPECT_DOUBLE_EQ(recalled.at(b).stability, 2.3065);

    // The past has no review log; what is recorded now has.
    std::vector<memory::Review> reviews;
    ASSERT_TRUE(store.reviews(Version1Keys(), reviews).ok());
    EXPECT_TRUE(reviews.empty());
    ASSERT_TRUE(store
                    .record({{a, true}, {KeyNumber(7), false}}, kMonday, UtcScheduler(),
                            run::RunKind::Practice)
                    .ok());
    ASSERT_TRUE(store.recall({a}, recalled).ok());
    EXPECT_EQ(recalled.at(a), UtcScheduler().apply(expected.at(a), true, kMonday));
    ASSERT_TRUE(store.reviews({a, KeyNumber(7), b}, reviews).ok());
    const std::vector<memory::Review> logged = {
        {KeyNumber(7), kMonday, false, run::RunKind::Practice},
        {a, kMonday, true, run::RunKind::Practice},
    };
    EXPECT_EQ(reviews, logged);
}

// A migrated question's past is not in the log: the log starts from the state
// migration gave it, kept apart, so that rebuilding from the log comes back to
// the stored state. A file migrated before that was kept gains it on its next
// open for writing for every question the log has nothing of yet.
TEST_F(MemoryMigration, TheLogStartsFromTheMigratedStates) {
    const Key a(memory::kKeySize, 'a');
    const Key b(memory::kKeySize, 'b');
    std::vector<memory::Review> log;
    Recall starts;
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record({{a, true}, {KeyNumber(7), false}}, kMonday, UtcScheduler()).ok());
        ASSERT_TRUE(
            store.record({{KeyNumber(7), true}, {a, false}}, kTuesday, UtcScheduler()).ok());
        ASSERT_TRUE(store.reviewLog(log, starts).ok());
        EXPECT_EQ(starts, Version1AsMigrated());
        EXPECT_EQ(log.size(), 4u);
        std::vector<Key> keys = Version1Keys();
        keys.push_back(KeyNumber(7));
        Recall stored;
        ASSERT_TRUE(store.recall(keys, stored).ok());
        EXPECT_EQ(memory::rebuildStates(log, starts, UtcScheduler()), stored);
        EXPECT_FALSE(stored.at(a).firstRight.has_value());
        EXPECT_EQ(stored.at(a).seen, 3);
    }

    // As an older build left it: no starts kept.
    RawSql(path, {"DROP TABLE review_start"});
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    Recall unreviewed = Version1AsMigrated();
    unreviewed.erase(a);  // reviewed since: its start is lost
    EXPECT_EQ(starts, unreviewed) << "nor one whose first answer is known";

    ASSERT_TRUE(store.forget({b}).ok());
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    EXPECT_EQ(starts.count(b), 0u);
}

// One transaction: a migration that fails half-way leaves version 1 as it was.
TEST_F(MemoryMigration, AMigrationThatFailsChangesNothing) {
    RawSql(path, {"CREATE TABLE question_new (x)"});  // in the migration's way
    const QByteArray before = FileBytes(path);
    Store store(path);
    const exam::Status s = store.open(Store::Access::ReadWrite);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().startsWith(QStringLiteral("Cannot open the question memory ") + path))
        << s.message().toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 1);
}

// A file of version 2 as that version made it, with one run's forecast kept
// and scored.
void WriteVersion2(const QString& path, const QStringList& more = {}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    RawSql(path, QStringList{
                     "CREATE TABLE question (key BLOB PRIMARY KEY NOT NULL, memory BLOB NOT NULL)"
                     " WITHOUT ROWID",
                     "CREATE TABLE review (key BLOB NOT NULL, at_ms INTEGER NOT NULL, was_right "
                     "INTEGER NOT NULL, kind TEXT NOT NULL)",
                     "CREATE INDEX review_by_key ON review (key)",
                     "CREATE TABLE kept_forecast (id INTEGER PRIMARY KEY, exam TEXT NOT NULL,"
                     " started_ms INTEGER NOT NULL, questions INTEGER NOT NULL, expected REAL NOT "
                     "NULL, pass_chance REAL NOT NULL, actual REAL, passed INTEGER)",
                     "INSERT INTO kept_forecast VALUES (7, 'Six', 1000, 4, 62.5, 0.4, 75, 1)",
                     "PRAGMA application_id = 1364083794",
                     "PRAGMA user_version = 2",
                 } + more);
}

// Version 2 kept no forecast per question: read as it is, it has none; the
// first open for writing adds their place, in one transaction, and keeps
// every run's forecast.
TEST_F(MemoryStore, AVersion2FileGainsTheQuestionsForecasts) {
    WriteVersion2(path);
    const memory::KeptForecast old{.id = 7,
                                   .startedMs = 1000,
                                   .questions = 4,
                                   .expected = 62.5,
                                   .passChance = 0.4,
                                   .actual = 75,
                                   .passed = true};
    {
        const QByteArray before = FileBytes(path);
        Store reader(path);
        ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
        EXPECT_EQ(reader.version(), 2);
        std::vector<memory::KeptForecast> kept;
        ASSERT_TRUE(memory::keptForecasts(reader, QStringLiteral("Six"), kept).ok());
        EXPECT_EQ(kept, std::vector<memory::KeptForecast>{old});
        std::vector<memory::ScoredPrediction> scored = {{}};
        ASSERT_TRUE(memory::scoredPredictions(reader, QStringLiteral("Six"), scored).ok());
        EXPECT_TRUE(scored.empty());
        EXPECT_EQ(FileBytes(path), before);
    }
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 4);
    qint64 id = 0;
    ASSERT_TRUE(
        memory::keepForecast(store, QStringLiteral("Six"),
                             {.startedMs = 2000, .questions = 1, .expected = 70, .prior = 0.5},
                             {{.key = KeyNumber(1), .rightChance = 0.7}}, id)
            .ok());
    ASSERT_TRUE(memory::keepScore(store, {id, 100, true, {true}}).ok());
    std::vector<memory::KeptForecast> kept;
    ASSERT_TRUE(memory::keptForecasts(store, QStringLiteral("Six"), kept).ok());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], old);
    std::vector<memory::ScoredPrediction> scored;
    ASSERT_TRUE(memory::scoredPredictions(store, QStringLiteral("Six"), scored).ok());
    ASSERT_EQ(scored.size(), 1u);  // the old run had none to give
    EXPECT_DOUBLE_EQ(scored[0].predicted, 0.7);
    EXPECT_DOUBLE_EQ(scored[0].prior, 0.5);
    EXPECT_TRUE(scored[0].right);
}

// A version-2 file without kept forecasts gains the whole table; one whose
// migration fails half-way is left as it was.
TEST_F(MemoryStore, AVersion2MigrationIsWholeOrNothing) {
    WriteVersion2(path, {"DROP TABLE kept_forecast"});
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        qint64 id = 0;
        EXPECT_TRUE(memory::keepForecast(store, QStringLiteral("Six"), {}, {}, id).ok());
    }
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 4);

    const QString other = dir.Path(QStringLiteral("other/progress.sqlite"));
    // An index of the name of the last table made stops the last step: the
    // column added and the table made before it go back with it.
    WriteVersion2(other, {"CREATE INDEX kept_outcome ON review (at_ms)"});
    const QByteArray before = FileBytes(other);
    Store store(other);
    EXPECT_FALSE(store.open(Store::Access::ReadWrite).ok());
    EXPECT_EQ(FileBytes(other), before);
    EXPECT_EQ(RawPragma(other, QStringLiteral("user_version")), 2);
}

// A file as version 3 left it, two runs recorded: its log has no question
// kinds or choices, and it keeps no weights.
void WriteVersion3(const QString& path, const QStringList& more = {}) {
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(
            store.record({{KeyNumber(1), true}, {KeyNumber(2), false}}, kMonday, UtcScheduler())
                .ok());
        ASSERT_TRUE(
            store.record({{KeyNumber(1), false}}, kTuesday, UtcScheduler(), run::RunKind::Practice)
                .ok());
    }
    RawSql(path, QStringList{
                     "ALTER TABLE review DROP COLUMN question_kind",
                     "ALTER TABLE review DROP COLUMN choices",
                     "DROP TABLE fitted_weights",
                     "PRAGMA user_version = 3",
                 } + more);
}

const memory::GuessBasis kFourChoices{exam::QuestionType::MultipleChoice, 4};

// Read as it is, a version-3 file has the defaults in force and a log whose
// reviews count no chance of a guess; migrated, it keeps them so and logs the
// basis of every review from then on.
TEST_F(MemoryStore, AVersion3FileIsReadAsItIsAndMigratedWithItsReviewsCountingNoGuess) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    WriteVersion3(path);
    const std::vector<memory::Review> logged = {
        {KeyNumber(1), kMonday, true, run::RunKind::Run},
        {KeyNumber(2), kMonday, false, run::RunKind::Run},
        {KeyNumber(1), kTuesday, false, run::RunKind::Practice},
    };
    Recall before;
    {
        const QByteArray bytes = FileBytes(path);
        Store reader(path);
        ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
        EXPECT_EQ(reader.version(), 3);
        std::vector<memory::Review> log;
        Recall starts;
        ASSERT_TRUE(reader.reviewLog(log, starts).ok());
        EXPECT_EQ(log, logged);
        std::optional<memory::FittedWeights> fitted = memory::FittedWeights{};
        ASSERT_TRUE(reader.fittedWeights(fitted).ok());
        EXPECT_FALSE(fitted);
        memory::Weights weights;
        weights.w[0] = 9;
        ASSERT_TRUE(reader.weightsInForce(weights).ok());
        EXPECT_EQ(weights, memory::Weights{});
        ASSERT_TRUE(reader.recall(Keys(3), before).ok());
        EXPECT_EQ(before.size(), 2u);
        EXPECT_EQ(FileBytes(path), bytes);
    }

    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 4);
    Recall recalled;
    ASSERT_TRUE(store.recall(Keys(3), recalled).ok());
    EXPECT_EQ(recalled, before);
    ASSERT_TRUE(store.record({{KeyNumber(2), true, kFourChoices}}, kTuesday, UtcScheduler()).ok());
    std::vector<memory::Review> log;
    Recall starts;
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(std::vector<memory::Review>(log.begin(), log.begin() + 3), logged);
    EXPECT_EQ(log[3].basis, kFourChoices);
    const double guesses[] = {0.0, 0.0, 0.0, 0.25};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_DOUBLE_EQ(memory::guessChanceOf(log[i]), guesses[i]) << i;
    }
    std::optional<memory::FittedWeights> fitted;
    ASSERT_TRUE(store.fittedWeights(fitted).ok());
    EXPECT_FALSE(fitted);
}

// An index of the name of the table made last stops the migration at its
// last step: the columns added before it go back with it.
TEST_F(MemoryStore, AVersion3MigrationThatFailsAtItsLastStepChangesNothing) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    WriteVersion3(path, {"CREATE INDEX fitted_weights ON review (at_ms)"});
    const QByteArray before = FileBytes(path);
    Store store(path);
    const exam::Status s = store.open(Store::Access::ReadWrite);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().startsWith(QStringLiteral("Cannot open the question memory ") + path))
        << s.message().toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(RawPragma(path, QStringLiteral("user_version")), 3);
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    EXPECT_EQ(reader.version(), 3);
}

// Each review keeps what the chance of a guess at its question depends on,
// so the chance is known without the exam.
TEST_F(MemoryStore, TheReviewLogKeepsTheBasisOfTheChanceOfAGuess) {
    const struct {
        std::optional<memory::GuessBasis> basis;
        double guess;
    } cases[] = {
        {kFourChoices, 0.25},
        {memory::GuessBasis{exam::QuestionType::MultipleAnswer, 5}, 1.0 / 31},
        {memory::GuessBasis{exam::QuestionType::TrueFalse, 0}, 0.5},
        {memory::GuessBasis{exam::QuestionType::FillIn, 0}, 0.0},
        {memory::GuessBasis{std::nullopt, 2}, 0.0},  // no known kind
        {std::nullopt, 0.0},
    };
    std::vector<Outcome> run;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        run.push_back({KeyNumber(static_cast<int>(i)), i % 2 == 0, cases[i].basis});
    }
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.record(run, kMonday, UtcScheduler()).ok());
    std::vector<memory::Review> log;
    Recall starts;
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    ASSERT_EQ(log.size(), std::size(cases));
    std::vector<memory::Review> some;
    ASSERT_TRUE(store.reviews({KeyNumber(0), KeyNumber(4)}, some).ok());
    EXPECT_EQ(some, (std::vector<memory::Review>{log[0], log[4]}));
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].basis, cases[i].basis);
        EXPECT_EQ(log[i].right, i % 2 == 0);
        EXPECT_DOUBLE_EQ(memory::guessChanceOf(log[i]), cases[i].guess);
    }
}

memory::FittedWeights SomeFit() {
    memory::FittedWeights f;
    f.weights.w[0] = 0.5;
    f.weights.w[2] = 3.1;
    f.weights.w[8] = 1.5;
    f.weights.w[20] = 0.3;
    f.fittedMs = kTuesday + 5;
    f.reviews = 6;
    f.items = 2;
    f.before = memory::HeldOutScore{0.61, 0.12};
    f.after = memory::HeldOutScore{0.52, 0.08};
    return f;
}

// Adopted weights are kept with their record, and every state is rebuilt from
// the log with them, in one transaction.
TEST_F(MemoryStore, AdoptedWeightsAreKeptAndTheStatesRebuiltWithThem) {
    const std::vector<Key> keys = Keys(3);
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.record(AllOf(keys, true), kMonday, UtcScheduler()).ok());
    ASSERT_TRUE(store.record({{keys[0], false}, {keys[1], true}}, kTuesday, UtcScheduler()).ok());
    Recall recorded;
    ASSERT_TRUE(store.recall(keys, recorded).ok());

    const memory::FittedWeights fit = SomeFit();
    const exam::Status adopted = store.adoptWeights(fit, UtcScheduler().calendar());
    ASSERT_TRUE(adopted.ok()) << adopted.message().toStdString();
    std::vector<memory::Review> log;
    Recall starts;
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    const Recall rebuilt = memory::rebuildStates(
        log, starts, memory::Scheduler(UtcScheduler().calendar(), fit.weights));
    {
        Store reader(path);
        ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
        std::optional<memory::FittedWeights> kept;
        ASSERT_TRUE(reader.fittedWeights(kept).ok());
        EXPECT_EQ(kept, fit);
        memory::Weights inForce;
        ASSERT_TRUE(reader.weightsInForce(inForce).ok());
        EXPECT_EQ(inForce, fit.weights);
        Recall recalled;
        ASSERT_TRUE(reader.recall(keys, recalled).ok());
        EXPECT_EQ(recalled, rebuilt);
        EXPECT_NE(recalled, recorded);
        EXPECT_DOUBLE_EQ(recalled.at(keys[2]).stability, 3.1) << "w2: one Good";
        // A read-only store changes nothing.
        EXPECT_FALSE(reader.adoptWeights(fit, UtcScheduler().calendar()).ok());
    }

    // A later fit replaces it; one without evaluations keeps none.
    memory::FittedWeights later = SomeFit();
    later.weights.w[0] = 0.4;
    later.before.reset();
    later.after.reset();
    ASSERT_TRUE(store.adoptWeights(later, UtcScheduler().calendar()).ok());
    std::optional<memory::FittedWeights> kept;
    ASSERT_TRUE(store.fittedWeights(kept).ok());
    EXPECT_EQ(kept, later);

    // Refused at its end, the adoption leaves the states and the weights as
    // they were.
    RawSql(path, {"CREATE TRIGGER refuse BEFORE INSERT ON fitted_weights"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    Recall stored;
    ASSERT_TRUE(store.recall(keys, stored).ok());
    const exam::Status refused = store.adoptWeights(fit, UtcScheduler().calendar());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("refused")))
        << refused.message().toStdString();
    Recall after;
    ASSERT_TRUE(store.recall(keys, after).ok());
    EXPECT_EQ(after, stored);
    ASSERT_TRUE(store.fittedWeights(kept).ok());
    EXPECT_EQ(kept, later);

    // Damaged weights are refused, never read as others.
    RawSql(path, {"UPDATE fitted_weights SET weights = x'0102'"});
    const exam::Status damaged = store.fittedWeights(kept);
    EXPECT_EQ(damaged.message(), QStringLiteral("Cannot read the question memory ") + path +
                                     QStringLiteral(": the fitted weights are damaged"));
    EXPECT_EQ(kept, later) << "left as it was";
}

TEST_F(MemoryStore, TheReviewLogKeepsEveryOutcomeAndForgetDropsIt) {
    const Key a = KeyNumber(1), b = KeyNumber(2);
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(store.record({{a, true}, {b, false}, {a, false}}, kMonday, UtcScheduler()).ok());
    ASSERT_TRUE(
        store.record({{b, true}}, kTuesday, UtcScheduler(), run::RunKind::RetakeWrong).ok());
    std::vector<memory::Review> reviews;
    ASSERT_TRUE(store.reviews({b, a}, reviews).ok());
    // A run's reviews share its moment: in key order, each question's own in
    // run order.
    const std::vector<memory::Review> expected = {
        {a, kMonday, true, run::RunKind::Run},
        {a, kMonday, false, run::RunKind::Run},
        {b, kMonday, false, run::RunKind::Run},
        {b, kTuesday, true, run::RunKind::RetakeWrong},
    };
    EXPECT_EQ(reviews, expected);
    ASSERT_TRUE(store.forget({a}).ok());
    ASSERT_TRUE(store.reviews({a, b}, reviews).ok());
    EXPECT_EQ(reviews, (std::vector<memory::Review>{expected[2], expected[3]}));
}

// A row whose memory is cut short is reported, not read as something else.
TEST_F(MemoryStore, ADamagedRowFailsTheReadWithAReason) {
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record(AllOf(Keys(5), true), kMonday, UtcScheduler()).ok());
    }
    RawSql(path, {QStringLiteral("UPDATE question SET memory = x'0102' WHERE key = x'03%1'")
                      .arg(QString(62, u'0'))});
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadOnly).ok());
    Recall recalled = {{KeyNumber(9), {}}};
    const exam::Status s = store.recall(Keys(5), recalled);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().startsWith(QStringLiteral("Cannot read the question memory ") + path +
                                       QStringLiteral(": a question's memory is damaged")))
        << s.message().toStdString();
    EXPECT_EQ(recalled.size(), 1u) << "left as it was";
    Recall others;
    EXPECT_TRUE(store.recall({KeyNumber(1), KeyNumber(2)}, others).ok());
    EXPECT_EQ(others.size(), 2u);
}

// A review of a kind this version does not know fails the read with its
// reason: it is never read as a Run.
TEST_F(MemoryStore, AReviewOfAnUnknownKindFailsTheReadWithAReason) {
    const Key a = KeyNumber(1);
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record({{a, true}}, kMonday, UtcScheduler()).ok());
    }
    // The table's check allows the known words alone; another writer may not
    // have kept to it.
    RawSql(path, {QStringLiteral("PRAGMA ignore_check_constraints = ON"),
                  QStringLiteral("UPDATE review SET kind = 'sprint'")});
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadOnly).ok());
    std::vector<memory::Review> reviews = {{a, kTuesday, false, run::RunKind::Practice}};
    const std::vector<memory::Review> before = reviews;
    const exam::Status s = store.reviews({a}, reviews);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), QStringLiteral("Cannot read the question memory ") + path +
                               QStringLiteral(": the run kind \"sprint\" is unknown"));
    EXPECT_EQ(reviews, before) << "left as it was";
    // Nor is the whole log read, which states are rebuilt from.
    std::vector<memory::Review> log;
    memory::Recall starts;
    const exam::Status whole = store.reviewLog(log, starts);
    EXPECT_FALSE(whole.ok());
    EXPECT_EQ(whole.message(), s.message());
}

// Root may write anywhere, so the child becomes an unprivileged user first.
TEST_F(MemoryStore, AReadOnlyFolderGivesAClearErrorAndNothingIsWritten) {
    ASSERT_EQ(chmod(QFile::encodeName(dir.Folder()).constData(), 0755), 0);
    const QString folder = dir.Path(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/progress.sqlite");
    {
        Store store(existing);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record({{KeyNumber(1), true}}, kMonday, UtcScheduler()).ok());
    }
    const QByteArray before = FileBytes(existing);
    ASSERT_EQ(chmod(QFile::encodeName(existing).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        if (!DropToUnprivilegedUser()) return 10;
        QStringList messages;
        // No new file in the folder, nor a new folder below it.
        for (const QString& name :
             {QStringLiteral("/other.sqlite"), QStringLiteral("/new/progress.sqlite")}) {
            Store store(folder + name);
            const exam::Status s = store.open(Store::Access::ReadWrite);
            if (s.ok()) return 1;
            messages << s.message();
        }
        // The existing memory still reads, but refuses the run.
        Store store(existing);
        if (!store.open(Store::Access::ReadWrite).ok()) return 2;
        const exam::Status s = store.record({{KeyNumber(1), false}}, kTuesday, UtcScheduler());
        if (s.ok()) return 3;
        messages << s.message();
        Store reader(existing);
        Recall recalled;
        if (!reader.open(Store::Access::ReadOnly).ok()) return 4;
        if (!reader.recall({KeyNumber(1)}, recalled).ok() || recalled.size() != 1) return 5;
        report = messages.join(u'\n').toUtf8();
        return 0;
    });
    chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not become an unprivileged user";
    ASSERT_EQ(child.exitCode, 0) << child.report.toStdString();
    const QStringList messages = QString::fromUtf8(child.report).split(u'\n');
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot open the question memory ") + folder +
                                       QStringLiteral("/other.sqlite: ")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("the folder ") + folder +
                                     QStringLiteral("/new cannot be created")))
        << messages[1].toStdString();
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("Cannot write the question memory ") +
                                       existing + QStringLiteral(": ")))
        << messages[2].toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("progress.sqlite")});
    EXPECT_EQ(FileBytes(existing), before);
}

}  // namespace
