// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <vector>

#include "core/base/Calendar.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/fit/FitWeights.h"

// Review logs written straight into a memory file, as many runs would have
// left them, and read back as the fit takes them.

// The reviews of a simulated student, logged as the program logs them: the
// kind and choices of each question that give its chance of a guess, none for
// those logged without (Guessing.h).
inline void LogReviews(const QString& path,
                       const std::vector<memory::fit::TrainingReview>& reviews) {
    {
        memory::Store store(path);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
    }
    const QString name = QStringLiteral("fit-test-connection");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO review (key, at_ms, was_right, kind, question_kind, choices)"
            " VALUES (?, ?, ?, 'run', ?, ?)")));
        for (const memory::fit::TrainingReview& r : reviews) {
            QVariant kind(QMetaType(QMetaType::QString));
            QVariant choices(QMetaType(QMetaType::Int));
            if (r.guess == 0.25) {
                kind = QStringLiteral("MC");
                choices = 4;
            } else if (r.guess == 0.5) {
                kind = QStringLiteral("TF");
                choices = 0;
            } else if (r.guess > 0.0) {
                kind = QStringLiteral("MA");
                choices = 4;  // 1/15
            }
            q.addBindValue(r.question);
            q.addBindValue(r.atMs);
            q.addBindValue(r.right ? 1 : 0);
            q.addBindValue(kind);
            q.addBindValue(choices);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The log of the memory at `path` as the fit takes it, days counted on the
// system's calendar.
inline std::vector<memory::fit::TrainingReview> TrainingOf(const QString& path) {
    memory::Store store(path);
    std::vector<memory::Review> log;
    memory::Recall starts;
    EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
    EXPECT_TRUE(store.reviewLog(log, starts).ok());
    const base::Calendar calendar = base::Calendar::system();
    std::vector<memory::fit::TrainingReview> training;
    for (const memory::Review& r : log) {
        training.push_back(
            {r.key, r.atMs, calendar.dayOf(r.atMs), r.right, memory::guessChanceOf(r)});
    }
    return training;
}

// A student who forgets faster than the defaults expect: a fit over their log
// is adopted.
inline memory::Weights UnlikeTheDefaults() {
    memory::Weights truth;
    truth.w[2] = 1.0;
    truth.w[8] = 1.3;
    truth.w[11] = 0.6;
    truth.w[20] = 0.3;
    return truth;
}
