// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/interchange/ImportedRecords.h"

using interchange::ImportedRecords;

namespace {

// Records whose blanks and zero bytes sit where packing could lose them.
std::vector<ExamRecord> AwkwardRecords() {
    std::vector<ExamRecord> records;
    records.push_back(ExamRecord());         // zero bytes throughout
    records.push_back(ExamRecord::Blank());  // blanks throughout
    ExamRecord full = ExamRecord::Blank();
    full.SetField(ExamField::QText, QString(1000, u'x'));  // no blank left to drop
    full.SetField(ExamField::PictureFile, QString(255, u'p'));
    records.push_back(full);
    ExamRecord inner = ExamRecord::Blank();
    inner.SetField(ExamField::ChoiceA, QStringLiteral("  two  words  "));
    inner.SetField(ExamField::Explanation, QStringLiteral("caf\u00e9"));
    // A zero byte before the blanks stays; blanks before a zero byte stay too.
    std::memcpy(inner.bytes().data() + PlaceOf(ExamField::FillAnswer).offset, "a \0  ", 5);
    records.push_back(inner);
    return records;
}

}  // namespace

TEST(ImportedRecords, GivesBackEveryRecordByteForByte) {
    const std::vector<ExamRecord> want = AwkwardRecords();
    ImportedRecords records;
    for (const ExamRecord& r : want) records.push_back(r);
    ASSERT_EQ(records.size(), want.size());
    EXPECT_EQ(records.ToVector(), want);

    // Filled with 0x7f so that any byte WriteWhole fails to write cannot pass for one of the zero
    // bytes or blanks the records hold.
    std::vector<char> whole(want.size() * ExamRecord::kSize, '\x7f');
    // The loop expects record i at offset (i - 1) * kSize, so with the four records this writes
    // records 1 to 3 into the first three slots; starting at 1 rather than 0 shows that the start
    // index is honoured.
    records.WriteWhole(1, want.size() - 1, whole.data());
    for (std::size_t i = 1; i < want.size(); ++i) {
        // Checked again after the write, so writing out must leave the held records as they were.
        EXPECT_EQ(records[i], want[i]) << "record " << i;
        EXPECT_EQ(std::memcmp(whole.data() + (i - 1) * ExamRecord::kSize, want[i].bytes().data(),
                              ExamRecord::kSize),
                  0)
            << "record " << i << " written whole";
    }
}

TEST(ImportedRecords, SetsAFieldAsTheRecordItselfWould) {
    const std::vector<ExamRecord> start = AwkwardRecords();
    ImportedRecords records;
    for (const ExamRecord& r : start) records.push_back(r);
    // The same container goes through all three names while want starts from start[i] each time,
    // so SetField must overwrite the whole field and leave nothing of an earlier, longer name; the
    // 300-character name is longer than the 255 characters written to the full record's picture.
    for (const QString& name : {QStringLiteral("longer-name.png"), QString(), QString(300, u'n')}) {
        for (std::size_t i = 0; i < start.size(); ++i) {
            records.SetField(i, ExamField::PictureFile, name);
            ExamRecord want = start[i];
            want.SetField(ExamField::PictureFile, name);
            EXPECT_EQ(records[i], want) << "record " << i << ", picture " << name.size();
        }
    }
}
