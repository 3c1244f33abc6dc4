// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/ExamDates.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/memory/MemoryStore.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

const QString kTable = QStringLiteral("exam_date");

}  // namespace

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
        if (q.next()) {
            // A date that does not read as one is no date.
            const QDate read = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            if (read.isValid()) found = read;
        }
    }
    date = found;
    return {};
}

exam::Status setExamDate(Store& store, const QString& examName, const std::optional<QDate>& date) {
    return side::write(store,
                       QStringLiteral("CREATE TABLE IF NOT EXISTS exam_date ("
                                      " exam TEXT PRIMARY KEY NOT NULL,"
                                      " date TEXT NOT NULL)"),
                       [&](const QSqlDatabase& db) -> std::optional<QString> {
                           QSqlQuery q(db);
                           if (date && date->isValid()) {
                               q.prepare(QStringLiteral(
                                   "INSERT OR REPLACE INTO exam_date (exam, date) VALUES (?, ?)"));
                               q.addBindValue(examName);
                               q.addBindValue(date->toString(Qt::ISODate));
                           } else {
                               q.prepare(QStringLiteral("DELETE FROM exam_date WHERE exam = ?"));
                               q.addBindValue(examName);
                           }
                           if (!q.exec()) return side::reasonOf(q);
                           return std::nullopt;
                       });
}

}  // namespace memory
