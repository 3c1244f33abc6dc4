// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFileInfo>

#include "ChildStep.h"
#include "Records.h"
#include "TempDir.h"
#include "core/history/HistoryFile.h"

namespace {

// Each case pairs a name with the path fileName gives for the folder "/exams/". The name sits
// between the folder and " history.hst", and blanks, dots and punctuation such as ':' or '*' are
// kept. Slashes, backslashes, tab, NUL, DEL and the 0x85 control each become one "_". A name that
// is only "." or ".." has each dot replaced, while "..." inside a longer name stays. So every
// result is one file name directly inside /exams/, and an empty name still gives one.
TEST(HistoryFile, NameKeepsOrdinaryNamesAndDefusesUnsafeOnes) {
    const QString dir = QStringLiteral("/exams/");
    const struct {
        QString name, file;
    } cases[] = {
        {"Networking 101", "/exams/Networking 101 history.hst"},
        {"  Lead and trail  ", "/exams/  Lead and trail   history.hst"},
        {"C++: a*b? <x> | \"q\"", "/exams/C++: a*b? <x> | \"q\" history.hst"},
        {"Caf\u00e9 v1.2", "/exams/Caf\u00e9 v1.2 history.hst"},
        {"a.b", "/exams/a.b history.hst"},
        {"...x", "/exams/...x history.hst"},
        {"../../etc/passwd", "/exams/.._.._etc_passwd history.hst"},
        {"a\\b", "/exams/a_b history.hst"},
        {"tab\there", "/exams/tab_here history.hst"},
        {QString("nul") + QChar(0) + "x", "/exams/nul_x history.hst"},
        {QString("del") + QChar(0x7f), "/exams/del_ history.hst"},
        {QString("c1") + QChar(0x85), "/exams/c1_ history.hst"},
        {".", "/exams/_ history.hst"},
        {"..", "/exams/__ history.hst"},
        {"", "/exams/ history.hst"},
    };
    for (const auto& c : cases) {
        // The name is streamed on failure because several expected paths differ only in characters
        // that are hard to see.
        EXPECT_EQ(history::fileName(dir, c.name), c.file) << c.name.toStdString();
    }
}

// A count is the length over the 53-byte record size, rounded to the nearest whole record. 26
// bytes is under half a record and gives 0, while 27 gives 1. 79 bytes is about 1.49 records and
// gives 1; 80 is about 1.51 and gives 2. 5300000 is exactly 100000 records.
TEST(HistoryFile, RecordCountRoundsToNearest) {
    const std::pair<qint64, qint32> cases[] = {{0, 0},   {26, 0},  {27, 1},          {53, 1},
                                               {60, 1},  {79, 1},  {80, 2},          {106, 2},
                                               {132, 2}, {133, 3}, {5300000, 100000}};
    for (const auto& [length, count] : cases) {
        EXPECT_EQ(history::recordCount(length), count) << length << " bytes";
    }
}

TEST(HistoryFile, FirstAppendCreatesFileAndSecondAppends) {
    TempDir dir;
    const QString path = dir.Path("Nets history.hst");
    const history::HistoryRecord first = HistoryEntry("Ann", 7, 10);
    const history::HistoryRecord second = HistoryEntry("Bob", 19, 20);
    // The count starts at -1 so the first check shows that append set it rather than left it.
    qint32 count = -1;

    // On a file that does not exist yet, the count returned is 0, the index the record went to,
    // and the new file holds exactly that record's bytes.
    ASSERT_TRUE(history::append(path, first, count).ok());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(dir.ReadBytes("Nets history.hst"), RecordBytes(first));

    // The second record goes after the first at index 1, and the first record's bytes are
    // untouched.
    ASSERT_TRUE(history::append(path, second, count).ok());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(dir.ReadBytes("Nets history.hst"), RecordBytes(first) + RecordBytes(second));
}

// The expected bytes are a 25-byte name field padded with blanks, then the 12-byte date and
// 12-byte time fields from HistoryEntry with their trailing blanks, then two 16-bit counts in
// little-endian order. The third argument, 0x0102, comes first as 02 01. The second argument, -2,
// follows in two's complement as fe ff. That gives 25 + 12 + 12 + 4 = 53 bytes.
TEST(HistoryFile, RecordBytesAreBlankPaddedTextsAndLittleEndianCounts) {
    TempDir dir;
    qint32 count = 0;
    ASSERT_TRUE(history::append(dir.Path("h.hst"), HistoryEntry("Ann", -2, 0x0102), count).ok());
    const QByteArray expected = QByteArray("Ann") + QByteArray(22, ' ') + "12/13/2026  " +
                                "10:20:30 AM " + QByteArray("\x02\x01\xfe\xff", 4);
    EXPECT_EQ(dir.ReadBytes("h.hst"), expected);
}

// A file whose length is not a multiple of 53 gets the record at the nearest
// record boundary.
TEST(HistoryFile, OddLengthFileReceivesRecordAtRoundedCount) {
    const struct {
        int length;
        qint32 count;
    } cases[] = {{60, 1}, {80, 2}, {20, 0}};
    const history::HistoryRecord r = HistoryEntry("Cy", 5, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TempDir dir;
        QByteArray old(c.length, 'x');
        dir.WriteBytes("h.hst", old);
        qint32 count = -1;
        ASSERT_TRUE(history::append(dir.Path("h.hst"), r, count).ok());
        EXPECT_EQ(count, c.count);
        const QByteArray after = dir.ReadBytes("h.hst");
        const qsizetype at = c.count * history::HistoryRecord::kSize;
        // Only the old bytes before the record's offset must survive unchanged; when the offset
        // lies past the old end, all old bytes lie before it.
        const qsizetype kept = std::min<qsizetype>(at, c.length);
        EXPECT_EQ(after.left(kept), old.left(kept));
        // A record counted past the end leaves a gap of zero bytes before it.
        EXPECT_EQ(after.mid(kept, at - kept), QByteArray(at - kept, '\0'));
        EXPECT_EQ(after.mid(at, history::HistoryRecord::kSize), RecordBytes(r));
        // The file never shrinks: it ends either after the new record or at its old end, whichever
        // is later.
        EXPECT_EQ(after.size(), std::max<qsizetype>(at + history::HistoryRecord::kSize, c.length));
        // Bytes of the old file beyond the new record stay.
        EXPECT_EQ(after.mid(at + history::HistoryRecord::kSize),
                  old.mid(at + history::HistoryRecord::kSize));
    }
}

// The path's folder does not exist. The status must still carry that exact path and some reason,
// and count must keep its 42, because append sets it only on success.
TEST(HistoryFile, AppendFailureReportsPathAndReasonAndLeavesNothing) {
    TempDir dir;
    qint32 count = 42;
    const QString missingFolder = dir.Path("gone/Nets history.hst");
    exam::Status s = history::append(missingFolder, HistoryEntry("Ann", 1, 1), count);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.path, missingFolder);
    EXPECT_FALSE(s.reason.isEmpty());
    EXPECT_EQ(count, 42);

    // A folder where the file should be.
    QDir(dir.Folder()).mkdir(QStringLiteral("Nets history.hst"));
    // A folder standing at the file's path makes append fail, and the folder must be left as a
    // folder.
    s = history::append(dir.Path("Nets history.hst"), HistoryEntry("Ann", 1, 1), count);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(QFileInfo(dir.Path("Nets history.hst")).isDir());
}

TEST(HistoryFile, ReadAllMissingFileIsEmptyAndNotCreated) {
    TempDir dir;
    // The vector starts with a stale entry to show that readAll replaces its contents instead of
    // adding to them.
    std::vector<history::HistoryRecord> records{HistoryEntry("stale", 1, 1)};
    // A missing file reads as an empty history with an ok status, and reading does not create it.
    EXPECT_TRUE(history::readAll(dir.Path("none.hst"), records).ok());
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(QFileInfo::exists(dir.Path("none.hst")));
}

TEST(HistoryFile, ReadAllInRecordOrder) {
    TempDir dir;
    const history::HistoryRecord a = HistoryEntry("A", 1, 1), b = HistoryEntry("B", 1, 2),
                                 c = HistoryEntry("C", 0, 3);
    // The three records are written back to back, so readAll must return them in file order and
    // equal to what was written.
    dir.WriteBytes("h.hst", RecordBytes(a) + RecordBytes(b) + RecordBytes(c));
    std::vector<history::HistoryRecord> records;
    ASSERT_TRUE(history::readAll(dir.Path("h.hst"), records).ok());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], a);
    EXPECT_EQ(records[1], b);
    EXPECT_EQ(records[2], c);
}

// 80 bytes count as two records; the second has only 27 bytes in the file.
TEST(HistoryFile, LastRecordCutShortReadsMissingBytesAsZero) {
    TempDir dir;
    const history::HistoryRecord a = HistoryEntry("A", 7, 10), b = HistoryEntry("Bea", 19, 20);
    dir.WriteBytes("h.hst", RecordBytes(a) + RecordBytes(b).left(27));
    std::vector<history::HistoryRecord> records;
    ASSERT_TRUE(history::readAll(dir.Path("h.hst"), records).ok());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], a);
    const QByteArray second = RecordBytes(records[1]);
    EXPECT_EQ(second.left(27), RecordBytes(b).left(27));
    // The second record lacks 53 - 27 = 26 bytes, and each of them reads as zero.
    EXPECT_EQ(second.mid(27), QByteArray(26, '\0'));
    // Both counts lie in the record's last 4 bytes, inside the missing tail, so they read as 0.
    EXPECT_EQ(records[1].totalQuestions(), 0);
    EXPECT_EQ(records[1].rightAnswers(), 0);
}

TEST(HistoryFile, ReadAllFailureNamesThePath) {
    TempDir dir;
    // A folder at the path can be neither opened nor read as a file. The failure must name the
    // path and leave the vector empty.
    QDir(dir.Folder()).mkdir(QStringLiteral("h.hst"));
    std::vector<history::HistoryRecord> records;
    const exam::Status s = history::readAll(dir.Path("h.hst"), records);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.path, dir.Path("h.hst"));
    EXPECT_TRUE(records.empty());
}

TEST(HistoryFile, ReadAllRefusesAFileOver64MiB) {
    TempDir dir;
    std::vector<history::HistoryRecord> records;
    // Exactly 64 MiB (sparse, so all zero bytes) still reads; one byte more is
    // refused before anything is allocated, as is a huge sparse file.
    const QString path = dir.WriteSized("h.hst", history::kMaxHistoryBytes);
    ASSERT_TRUE(history::readAll(path, records).ok());
    // 64 MiB over 53 bytes is about 1266204.98 records, so recordCount rounds up to 1266205.
    // readAll returns that many, the last one a byte short.
    EXPECT_EQ(records.size(), std::size_t(history::recordCount(history::kMaxHistoryBytes)));
    EXPECT_GT(records.size(), 1000000u);

    // Both lengths must be refused by size before any read: one byte over the limit, and 1 << 40
    // bytes, a terabyte sparse file.
    for (const qint64 length : {history::kMaxHistoryBytes + 1, qint64(1) << 40}) {
        dir.WriteSized("h.hst", length);
        // The vector still holds over a million records from the read above, so each refusal must
        // also empty it.
        const exam::Status s = history::readAll(path, records);
        EXPECT_EQ(s.code, exam::Status::IoError) << length;
        EXPECT_EQ(s.path, path);
        EXPECT_EQ(s.reason, QStringLiteral("The file is larger than 64 MiB.")) << length;
        EXPECT_TRUE(records.empty());
    }
}

TEST(HistoryFile, ReadAllWithoutMemoryForTheFileIsAFileError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the process when an allocation fails";
#endif
    TempDir dir;
    const QString path = dir.WriteSized("h.hst", history::kMaxHistoryBytes);
    // A child whose address space has room for 16 MiB more: a 64 MiB history
    // cannot be read into it, and the read must say so rather than end it.
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        // The child reads its own current virtual size in kB. An exit code of 10 means only that
        // the limit could not be set up, which keeps it apart from a failed check, which returns
        // 1.
        const long sizeKb = StatusKb("VmSize");
        if (sizeKb <= 0) return 10;
        // The limit is the current size plus 16 MiB, in bytes. For example, a VmSize of 300000 kB
        // gives (300000 + 16384) * 1024 = 323977216.
        const rlim_t room = (static_cast<rlim_t>(sizeKb) + 16 * 1024) * 1024;
        const rlimit limit{room, room};
        // RLIMIT_AS caps the whole address space, so allocating room for 64 MiB of records has to
        // fail inside readAll.
        if (setrlimit(RLIMIT_AS, &limit) != 0) return 10;
        std::vector<history::HistoryRecord> records;
        const exam::Status s = history::readAll(path, records);
        report = s.reason.toUtf8();
        // The child passes only if the failure is reported as a file error that names the path and
        // leaves no records.
        return s.code == exam::Status::IoError && s.path == path && records.empty() ? 0 : 1;
    });
    // The status reason comes back through report, so the parent can check its exact wording after
    // the child ends.
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not limit the child's memory";
    EXPECT_EQ(child.exitCode, 0) << child.report.toStdString();
    EXPECT_EQ(child.report, QByteArray("Not enough memory."));
}

}  // namespace
