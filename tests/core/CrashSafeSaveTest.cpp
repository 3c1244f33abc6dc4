// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <random>

#include "Records.h"
#include "TempDir.h"
#include "core/ExamStore.h"

namespace {

const QString kChild = QStringLiteral(QUANDREL_BINARY_DIR "/tests/save_child");

int RunChild(const QString& exam, long alarmUs, QByteArray* out = nullptr) {
    QProcess p;
    p.start(kChild, {exam, QString::number(alarmUs)});
    p.waitForFinished(-1);
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
}

// A save cut off at any moment leaves the exam file exactly as it was before
// the save or exactly as the save meant to leave it, never anything between.
TEST(CrashSafeSave, KilledSavesLeaveTheOldFileOrTheNewOne) {
    TempDir dir;
    const ExamRecord header = MakeHeader({.name = QStringLiteral("Big")});
    std::vector<ExamRecord> questions(3000, ExamRecord::Blank());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        questions[i].SetField(ExamField::QText, QStringLiteral("original %1").arg(i));
    }
    const QString exam = dir.WriteExam(QStringLiteral("big.dat"), header, questions);
    const QByteArray oldBytes = dir.ReadBytes(QStringLiteral("big.dat"));

    // One whole save shows the new bytes and how long a save takes here.
    const QString copy = dir.WriteBytes(QStringLiteral("copy.dat"), oldBytes);
    QByteArray out;
    ASSERT_EQ(RunChild(copy, 0, &out), 0);
    const QByteArray newBytes = dir.ReadBytes(QStringLiteral("copy.dat"));
    ASSERT_NE(newBytes, oldBytes);
    const long saveUs = std::max(out.trimmed().toLong(), 1000L);

    std::mt19937 random(20261213);
    std::uniform_int_distribution<long> when(1, saveUs * 3 / 2);
    int killed = 0;
    for (int run = 0; run < 25; ++run) {
        dir.WriteBytes(QStringLiteral("big.dat"), oldBytes);
        const int result = RunChild(exam, when(random));
        if (result == -1) ++killed;
        const QByteArray now = dir.ReadBytes(QStringLiteral("big.dat"));
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "torn file after run " << run;
        if (result == 0) {
            EXPECT_EQ(now, newBytes);
        }
    }
    EXPECT_GT(killed, 5) << "too few saves were cut off; the alarms came too late";
}

}  // namespace
