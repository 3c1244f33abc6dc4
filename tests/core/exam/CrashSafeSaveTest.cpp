// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>

#include "ChildProgram.h"
#include "Records.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"

namespace {

const QString kChild = QStringLiteral(QUANDREL_BINARY_DIR "/tests/save_child");

// A save cut off at any point leaves the exam file exactly as it was before
// the save or exactly as the save meant to leave it, never anything between.
// The child cuts its own save after a given number of bytes, so every run is
// cut inside the save, however fast the machine.
TEST(CrashSafeSave, KilledSavesLeaveTheOldFileOrTheNewOne) {
    TempDir dir;
    const exam::ExamRecord header = MakeHeader({.name = QStringLiteral("Big")});
    std::vector<exam::ExamRecord> questions(3000, exam::ExamRecord::blank());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        questions[i].setField(exam::ExamField::QText, QStringLiteral("original %1").arg(i));
    }
    const QString exam = dir.WriteExam(QStringLiteral("big.dat"), header, questions);
    const QByteArray oldBytes = dir.ReadBytes(QStringLiteral("big.dat"));

    // One whole save shows the new bytes and how many bytes a save writes.
    const QString copy = dir.WriteBytes(QStringLiteral("copy.dat"), oldBytes);
    const ChildResult whole = RunChild(kChild, {copy, QStringLiteral("0")});
    ASSERT_TRUE(whole.finished) << "a whole save took longer than " << kChildMs << " ms";
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.exitCode, 0);
    const QByteArray newBytes = dir.ReadBytes(QStringLiteral("copy.dat"));
    ASSERT_NE(newBytes, oldBytes);
    const qint64 saveBytes = whole.out.trimmed().toLongLong();
    ASSERT_GT(saveBytes, 0) << "the save wrote nothing the child could see";

    // Cuts from the first byte to the last one written, which leaves only the
    // step that puts the new file in place.
    constexpr int kRuns = 25;
    int killed = 0;
    for (int run = 0; run < kRuns; ++run) {
        const qint64 cut = std::max<qint64>(1, saveBytes * run / (kRuns - 1));
        dir.WriteBytes(QStringLiteral("big.dat"), oldBytes);
        const ChildResult r = RunChild(kChild, {exam, QString::number(cut)});
        ASSERT_TRUE(r.finished) << "a cut save took longer than " << kChildMs << " ms";
        if (r.killed) ++killed;
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("big.dat")), oldBytes)
            << "a save cut after " << cut << " of " << saveBytes << " bytes changed the file";
    }
    EXPECT_EQ(killed, kRuns) << "some saves finished before their cut";
}

}  // namespace
