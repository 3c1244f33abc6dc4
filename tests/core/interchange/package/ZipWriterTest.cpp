// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "core/interchange/package/ZipWriter.h"

namespace {

using interchange::package::ZipWriter;
using Entries = std::vector<std::pair<QString, QByteArray>>;

// The archive's entries as libzip reads them, with its checks of the local
// headers against the central directory and of each entry's check sum on.
Entries ReadBack(const QByteArray& archive, QString* failure) {
    // The buffer source is made with freep 0, so libzip never frees the QByteArray's data, and
    // `archive` must outlive the reads.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        archive.constData(), static_cast<zip_uint64_t>(archive.size()), 0, &error);
    zip_t* zip =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    Entries entries;
    // If the open fails, the source has not been handed over to a zip_t, so it is freed here; on
    // success, zip_discard frees it along with the archive.
    if (!zip) {
        *failure = QString::fromUtf8(zip_error_strerror(&error));
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // Reading stops at the first failure, so the caller has to pass in an empty `failure`.
    for (zip_int64_t i = 0; i < count && failure->isEmpty(); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_index(zip, index, 0, &stat);
        zip_file_t* file = zip_fopen_index(zip, index, 0);
        // Read to the end: a check sum that does not match fails the read
        // that finds the end.
        QByteArray bytes;
        char chunk[65536];
        // Starting at -1 when the entry cannot be opened makes the check below report that as a
        // failure.
        zip_int64_t read = file ? 0 : -1;
        while (file && (read = zip_fread(file, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<qsizetype>(read));
        }
        // The byte count is also compared with the size in the directory, which catches a read
        // that ends early without an error.
        if (read < 0 || bytes.size() != static_cast<qsizetype>(stat.size)) {
            *failure = QString::fromUtf8(file ? zip_file_strerror(file) : zip_strerror(zip));
        }
        if (file) zip_fclose(file);
        // The stored name is taken raw and decoded as UTF-8, so a non-ASCII name only matches if
        // the writer stored it as UTF-8.
        entries.emplace_back(QString::fromUtf8(zip_get_name(zip, index, ZIP_FL_ENC_RAW)), bytes);
    }
    // Closes without writing anything back, because the archive was opened read-only.
    zip_discard(zip);
    zip_error_fini(&error);
    return entries;
}

QByteArray EveryByte() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// Covers a non-ASCII name, every byte value, an empty entry, an entry given in pieces that include
// an empty piece, and a span of a larger buffer.
TEST(ZipWriter, EntriesReadBackByteForByteWhateverTheyAreMadeOf) {
    // Larger than the spans the writer sums at a time, and than the parts
    // its threads share.
    QByteArray big(9 * 1024 * 1024 + 7, Qt::Uninitialized);
    // Multiplying by 131 and shifting by 3 before truncating to a byte gives contents that do not
    // repeat in short runs.
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) >> 3);
    const QByteArray around = QByteArrayLiteral("before<b>the middle</b>after");

    ZipWriter zip;
    ASSERT_TRUE(zip.add(QStringLiteral("imsmanifest.xml"), QByteArrayLiteral("<manifest/>")));
    ASSERT_TRUE(zip.add(QStringLiteral("images/Größe – 1.png"), EveryByte()));
    ASSERT_TRUE(zip.add(QStringLiteral("empty.txt"), QByteArray()));
    ASSERT_TRUE(
        zip.add(QStringLiteral("a/b/pieces.xml"), std::vector<QByteArray>{"<a>", {}, big, "</a>"}));
    // Offset 6 skips "before", and 18 bytes take "<b>the middle</b>" (17 bytes) plus the "a" of
    // "after".
    ASSERT_TRUE(zip.add(QStringLiteral("span.xml"), around, 6, 18));
    const QByteArray archive = zip.finish();
    // finish() returns no bytes on failure, and error() then says why.
    ASSERT_FALSE(archive.isEmpty()) << zip.error().toStdString();

    QString failure;
    const Entries entries = ReadBack(archive, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const Entries expected{
        {QStringLiteral("imsmanifest.xml"), QByteArrayLiteral("<manifest/>")},
        {QStringLiteral("images/Größe – 1.png"), EveryByte()},
        {QStringLiteral("empty.txt"), QByteArray()},
        {QStringLiteral("a/b/pieces.xml"), "<a>" + big + "</a>"},
        {QStringLiteral("span.xml"), QByteArrayLiteral("<b>the middle</b>a")},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].first, expected[i].first);
        EXPECT_TRUE(entries[i].second == expected[i].second) << expected[i].first.toStdString();
    }
}

// Building twice from the same entries must give byte-equal archives, so nothing that changes
// between runs may enter the output.
TEST(ZipWriter, TheSameEntriesMakeTheSameArchive) {
    const auto make = [] {
        ZipWriter zip;
        zip.add(QStringLiteral("one.xml"), QByteArrayLiteral("<one/>"));
        zip.add(QStringLiteral("two.xml"), std::vector<QByteArray>{"<tw", "o/>"});
        return zip.finish();
    };
    const QByteArray first = make();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, make());
}

// 70000 entries is more than the 65535 that the classic end record's 16-bit counts can hold.
TEST(ZipWriter, MoreThan65535EntriesTakeTheZip64EndRecords) {
    constexpr int kEntries = 70000;
    ZipWriter zip;
    for (int i = 0; i < kEntries; ++i) {
        zip.add(QStringLiteral("f%1.txt").arg(i), QByteArray::number(i));
    }
    const QByteArray archive = zip.finish();
    ASSERT_FALSE(archive.isEmpty()) << zip.error().toStdString();
    // The classic end record says "see the Zip64 one".
    EXPECT_EQ(archive.mid(archive.size() - 22, 4), QByteArray("PK\x05\x06"));
    // Offset 8 holds the two 16-bit entry counts, for this disk and in total; 0xFFFF in both tells
    // a reader to take them from the Zip64 record.
    EXPECT_EQ(archive.mid(archive.size() - 22 + 8, 4), QByteArray("\xff\xff\xff\xff"));

    QString failure;
    const Entries entries = ReadBack(archive, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(entries.size(), std::size_t{kEntries});
    // Index 65535 is the first entry that a 16-bit count cannot reach, so it is checked along with
    // the first entry and the last.
    for (int i : {0, 65535, kEntries - 1}) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].first, QStringLiteral("f%1.txt").arg(i));
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].second, QByteArray::number(i));
    }
}

// An empty name is refused when it is added, and once an add has failed, finish() gives no
// archive.
TEST(ZipWriter, ANameItCannotHoldIsRefusedWithAReason) {
    ZipWriter noName;
    EXPECT_FALSE(noName.add(QString(), QByteArrayLiteral("x")));
    EXPECT_FALSE(noName.error().isEmpty());
    EXPECT_TRUE(noName.finish().isEmpty());

    ZipWriter twice;
    ASSERT_TRUE(twice.add(QStringLiteral("same.xml"), QByteArrayLiteral("1")));
    // A repeated name is accepted when it is added but refused by finish(), whose error names the
    // entry.
    ASSERT_TRUE(twice.add(QStringLiteral("same.xml"), QByteArrayLiteral("2")));
    EXPECT_TRUE(twice.finish().isEmpty());
    EXPECT_TRUE(twice.error().contains(QStringLiteral("same.xml"))) << twice.error().toStdString();
}

}  // namespace
