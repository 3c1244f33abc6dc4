// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/ExamDates.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/memory/MemoryStore.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

// Used to check that a table exists. The SQL below spells the same names out, so both must change
// together.
const QString kTable = QStringLiteral("exam_date");
const QString kTimeTable = QStringLiteral("exam_time");

}  // namespace

// No database means no date and success. A missing table, no row, or a value that is not an ISO
// date also gives no date. On a read failure, date is left as it was.
exam::Status examDate(const Store& store, const QString& examName, std::optional<QDate>& date) {
    const QSqlDatabase db = side::databaseOf(store);
    if (!db.isValid()) {
        date.reset();
        return {};
    }
    bool exists = false;
    if (const auto error = side::hasTable(db, kTable, exists)) {
        return side::readFailure(store, *error);
    }
    std::optional<QDate> found;
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT date FROM exam_date WHERE exam = ?"));
        q.addBindValue(examName);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        // exam is the primary key, so at most one row matches.
        if (q.next()) {
            // A date that does not read as one is no date.
            const QDate read = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            if (read.isValid()) found = read;
        }
    }
    date = found;
    return {};
}

// Falls back to defaultExamTime when there is no database, no table, no row or no valid "HH:mm"
// value. On a read failure, time is left as it was.
exam::Status examTime(const Store& store, const QString& examName, QTime& time) {
    QTime found = defaultExamTime();
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (db.isValid()) {
        if (const auto error = side::hasTable(db, kTimeTable, exists)) {
            return side::readFailure(store, *error);
        }
    }
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT time FROM exam_time WHERE exam = ?"));
        q.addBindValue(examName);
        if (!q.exec()) return side::readFailure(store, side::reasonOf(q));
        if (q.next()) {
            // A time that does not read as one is the default.
            const QTime read = QTime::fromString(q.value(0).toString(), QStringLiteral("HH:mm"));
            if (read.isValid()) found = read;
        }
    }
    time = found;
    return {};
}

// Both tables are created if needed. A valid date writes both the date and the time for the exam,
// replacing any earlier rows. No date deletes both rows, so the time goes with it. An invalid time
// is stored as the default.
exam::Status setExamDate(Store& store, const QString& examName, const std::optional<QDate>& date,
                         const QTime& time) {
    return side::write(
        store,
        QStringLiteral("CREATE TABLE IF NOT EXISTS exam_date ("
                       " exam TEXT PRIMARY KEY NOT NULL,"
                       " date TEXT NOT NULL)"),
        [&](const QSqlDatabase& db) -> std::optional<QString> {
            const bool isSet = date && date->isValid();
            QSqlQuery made(db);
            if (!made.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS exam_time ("
                                          " exam TEXT PRIMARY KEY NOT NULL,"
                                          " time TEXT NOT NULL)"))) {
                return side::reasonOf(made);
            }
            const QString statements[] = {
                isSet
                    ? QStringLiteral("INSERT OR REPLACE INTO exam_date (exam, date) VALUES (?, ?)")
                    : QStringLiteral("DELETE FROM exam_date WHERE exam = ?"),
                isSet
                    ? QStringLiteral("INSERT OR REPLACE INTO exam_time (exam, time) VALUES (?, ?)")
                    : QStringLiteral("DELETE FROM exam_time WHERE exam = ?"),
            };
            // Dates are written in ISO form and times as "HH:mm", the forms examDate and examTime
            // read back.
            const QString values[] = {
                isSet ? date->toString(Qt::ISODate) : QString(),
                (time.isValid() ? time : defaultExamTime()).toString(QStringLiteral("HH:mm")),
            };
            for (int i = 0; i < 2; ++i) {
                QSqlQuery q(db);
                q.prepare(statements[i]);
                q.addBindValue(examName);
                // A delete binds only the exam; the stored value is bound just for the inserts.
                if (isSet) q.addBindValue(values[i]);
                // The first failing statement ends the loop and its reason is returned; nullopt
                // means both ran.
                if (!q.exec()) return side::reasonOf(q);
            }
            return std::nullopt;
        });
}

}  // namespace memory
