// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The store under hostile conditions: every failure is reported with the
// file's path and reason, and neither the file nor the exam in memory is lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ChildStep.h"
#include "Records.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"

namespace {

exam::ExamRecord Question(const QString& text) {
    return MakeQuestion({.type = QStringLiteral("TF"), .text = text});
}

class StoreFailures : public ::testing::Test {
  protected:
    // An exam of n questions, loaded into `exam`.
    QString Load(const QString& folder, int n) {
        const exam::ExamRecord header = MakeHeader({.name = QStringLiteral("Hostile")});
        std::vector<exam::ExamRecord> questions;
        for (int i = 0; i < n; ++i) questions.push_back(Question(QStringLiteral("q%1").arg(i)));
        QByteArray bytes = RecordBytes(header);
        for (const exam::ExamRecord& q : questions) bytes += RecordBytes(q);
        const QString path = folder + QStringLiteral("exam.dat");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(exam::store::load(path, exam).ok());
        return path;
    }

    // Mounts a small tmpfs on a fresh folder; empty when this system allows no mounts.
    QString MountTmpfs(const char* options) {
        const QString folder = dir.Path(QStringLiteral("mnt%1").arg(mounts.size()));
        QDir().mkpath(folder);
        if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options) != 0) return {};
        mounts.push_back(folder);
        return folder + u'/';
    }

    QByteArray FileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void TearDown() override {
        for (const QString& m : mounts) ::umount2(m.toLocal8Bit().constData(), MNT_DETACH);
    }

    exam::Exam exam;
    TempDir dir;
    std::vector<QString> mounts;
};

// The save runs in a child that has dropped to an unprivileged user, as root
// may write into any folder. The exam file itself stays writable, so only the
// folder can refuse the new file.
TEST_F(StoreFailures, ReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
    ASSERT_EQ(chmod(QFile::encodeName(dir.Folder()).constData(), 0755), 0);
    const QString folder = dir.Path(QStringLiteral("ro")) + u'/';
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = Load(folder, 3);
    const QByteArray before = FileBytes(path);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        if (!DropToUnprivilegedUser()) return 10;
        exam.questions[0] = Question(QStringLiteral("edited"));
        const exam::Status s = exam::store::saveQuestions(exam);
        report = (s.reason + u'\n' + s.message()).toUtf8();
        if (exam.questions[0].trimmed(exam::ExamField::QText) != QStringLiteral("edited")) return 2;
        return s.code == exam::Status::IoError ? 0 : 1;
    });
    chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not become an unprivileged user";
    EXPECT_EQ(child.exitCode, 0) << child.report.toStdString();
    const QString report = QString::fromUtf8(child.report);
    EXPECT_FALSE(report.startsWith(u'\n')) << "no reason given";
    EXPECT_TRUE(report.contains(QStringLiteral("exam.dat")));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("exam.dat")});
}

// A full disk, in a child whose files may not grow past 200 KB: the new file
// of about 290 KB cannot be written whole.
TEST_F(StoreFailures, FullDiskLeavesTheOldFileWhole) {
    const QString path = Load(dir.Folder(), 40);  // about 150 KB
    const QByteArray before = FileBytes(path);
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        if (!LimitFileSize(200 * 1024)) return 10;
        for (int i = 0; i < 40; ++i) exam.questions.push_back(Question(QStringLiteral("more")));
        const exam::Status s = exam::store::saveQuestions(exam);
        report = s.reason.toUtf8();
        return s.code == exam::Status::IoError ? 0 : 1;
    });
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not limit the file size";
    EXPECT_EQ(child.exitCode, 0) << "the save did not fail";
    EXPECT_FALSE(child.report.isEmpty()) << "no reason given";
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(dir.Folder()).entryList(QDir::Files), QStringList{QStringLiteral("exam.dat")})
        << "the unfinished new file is removed";
}

// The same on a real read-only file system, where even root may not write,
// when this system allows mounts.
TEST_F(StoreFailures, ReadOnlyFileSystemRefusesTheSaveAndKeepsTheFile) {
    const QString folder = MountTmpfs("size=4m");
    if (folder.isEmpty()) GTEST_SKIP() << "this system allows no tmpfs mounts";
    const QString path = Load(folder, 3);
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_EQ(::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                      "size=4m"),
              0);
    exam.questions[0] = Question(QStringLiteral("edited"));
    const exam::Status s = exam::store::saveQuestions(exam);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_TRUE(s.message().contains(QStringLiteral("exam.dat")));
    EXPECT_FALSE(s.reason.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(exam.questions[0].trimmed(exam::ExamField::QText), QStringLiteral("edited"));
}

// And on a file system that is really full, when this system allows mounts.
TEST_F(StoreFailures, FullFileSystemLeavesTheOldFileWhole) {
    const QString folder = MountTmpfs("size=256k");
    if (folder.isEmpty()) GTEST_SKIP() << "this system allows no tmpfs mounts";
    const QString path = Load(folder, 40);  // about 150 KB: a second copy does not fit
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (int i = 0; i < 40; ++i) exam.questions.push_back(Question(QStringLiteral("more")));
    const exam::Status s = exam::store::saveQuestions(exam);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_FALSE(s.reason.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("exam.dat")})
        << "the unfinished new file is removed";
}

TEST_F(StoreFailures, ExamFileDeletedBeforeSaveIsWrittenAgainWithItsHeader) {
    const QString path = Load(dir.Folder(), 2);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(exam::store::saveQuestions(exam).ok());
    exam::Exam again;
    ASSERT_TRUE(exam::store::load(path, again).ok());
    EXPECT_EQ(again.header().name, QStringLiteral("Hostile"));
    EXPECT_EQ(again.questions, exam.questions);
}

TEST_F(StoreFailures, ExamFileReplacedByAFolderIsReported) {
    const QString path = Load(dir.Folder(), 2);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    const exam::Status s = exam::store::saveQuestions(exam);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(exam.questions.size(), 2u);
}

TEST_F(StoreFailures, HugeSparseFilesAreRefusedBeforeAnythingIsRead) {
    Load(dir.Folder(), 1);
    for (const qint64 length : {2'000'000'000LL, 3637LL * 549'906}) {  // damaged; a multiple
        const QString path = dir.Path(QStringLiteral("sparse.dat"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(length));
        f.close();
        // Measured in a child of its own, so no earlier peak of this process
        // can hide what the read takes.
        const ChildOutcome child = RunInChild([&](QByteArray& report) {
            exam::Status s;
            const long growth = PeakGrowthKb([&] { s = exam::store::load(path, exam); });
            report = QByteArray::number(static_cast<qlonglong>(growth));
            if (s.code == exam::Status::Ok) return 1;
            return exam.questions.size() == 1u ? 0 : 2;
        });
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, 0) << length << ": read, or the exam in memory changed";
        bool ok = false;
        const long growthKb = child.report.toLong(&ok);
        ASSERT_TRUE(ok && growthKb >= 0) << "memory not measured: " << child.report.toStdString();
        EXPECT_LT(growthKb, 64 * 1024) << length << ": kilobytes of memory taken";
    }
}

}  // namespace
