// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "ChildStep.h"
#include "TempDir.h"
#include "core/exam/FileSlot.h"

namespace {

// Four-byte records: record n, counted from 1, starts at byte (n - 1) * 4.
constexpr int kLen = 4;

TEST(FileSlot, WritesReplaceRecordsAndKeepEverythingElse) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("f"), "aaaabbbbccccdd");
    exam::FileSlot slot;
    ASSERT_TRUE(slot.open(path, exam::FileSlot::Mode::Write, kLen));
    ASSERT_TRUE(slot.writeRecord(2, "XXXX"));
    ASSERT_TRUE(slot.writeRecord(6, "YYYY"));  // beyond the end: the gap holds zeros
    // Writes stay out of the file until close, so a failed or abandoned write leaves it as it was.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("f")), QByteArray("aaaabbbbccccdd"))
        << "nothing changes before Close";
    ASSERT_TRUE(slot.close());
    // Record 6 starts at byte 20, so bytes 14 to 19 are the zero gap; record 2 replaced "bbbb",
    // and the trailing "dd" stays.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("f")),
              QByteArray("aaaaXXXXccccdd", 14) + QByteArray(6, '\0') + "YYYY");
}

TEST(FileSlot, ReadsPastTheEndAsBlanks) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("f"), "aaaabb");
    exam::FileSlot slot;
    ASSERT_TRUE(slot.open(path, exam::FileSlot::Mode::Read, kLen));
    char buf[kLen];
    // Record 2 covers bytes 4 to 7, but only "bb" exists there, so the missing bytes read as
    // blanks; record 9 lies wholly past the end and reads as four blanks.
    ASSERT_TRUE(slot.readRecord(2, buf));
    EXPECT_EQ(QByteArray(buf, kLen), QByteArray("bb  "));
    ASSERT_TRUE(slot.readRecord(9, buf));
    EXPECT_EQ(QByteArray(buf, kLen), QByteArray("    "));
    EXPECT_TRUE(slot.close());
    EXPECT_TRUE(slot.close()) << "closing a closed slot does nothing";
}

TEST(FileSlot, KeepsPermissions) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("f"), "aaaa");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, perms);
    exam::FileSlot slot;
    ASSERT_TRUE(slot.open(path, exam::FileSlot::Mode::Write, kLen));
    ASSERT_TRUE(slot.writeRecord(1, "bbbb"));
    ASSERT_TRUE(slot.close());
    // The mask keeps the owner, group and other bits and leaves out Qt's user bits, which depend
    // on who runs the test.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, perms & 0x7077);
}

TEST(FileSlot, RefusesReadOnlyFiles) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("f"), "bbbb");
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Only the file's mode may stop the write: its folder is open to everyone.
    ASSERT_EQ(chmod(QFile::encodeName(dir.Folder()).constData(), 0777), 0);
    // Root writes any file whatever its mode, so the step runs as someone else.
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        if (!DropToUnprivilegedUser()) return 10;
        exam::FileSlot slot;
        const bool opened = slot.open(path, exam::FileSlot::Mode::Write, kLen);
        if (opened) {
            slot.writeRecord(1, "cccc");
            slot.close();
        }
        // errorString() is read even after a failed open, so the reason for a refusal reaches the
        // report.
        report = slot.errorString().toUtf8();
        // Exit code 0 only when the open was refused; 10 means the child could not drop its
        // privileges.
        return opened ? 1 : 0;
    });
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not become an unprivileged user";
    EXPECT_EQ(child.exitCode, 0) << "a read-only file was opened for writing";
    EXPECT_FALSE(child.report.isEmpty()) << "no reason given";
    // Whatever the child did, the read-only file's bytes must be unchanged.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("f")), QByteArray("bbbb"));
}

TEST(FileSlot, AFolderIsNoFile) {
    TempDir dir;
    exam::FileSlot slot;
    // A folder is refused in both modes, and a missing file is refused when opened for reading.
    EXPECT_FALSE(slot.open(dir.Folder(), exam::FileSlot::Mode::Write, kLen));
    EXPECT_FALSE(slot.open(dir.Folder(), exam::FileSlot::Mode::Read, kLen));
    EXPECT_FALSE(slot.open(dir.Path(QStringLiteral("missing")), exam::FileSlot::Mode::Read, kLen));
}

}  // namespace
