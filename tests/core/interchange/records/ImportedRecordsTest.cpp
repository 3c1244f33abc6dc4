// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/interchange/records/ImportedRecords.h"

using interchange::records::ImportedRecords;

namespace {

// Records whose blanks and zero bytes sit where packing could lose them.
std::vector<exam::ExamRecord> AwkwardRecords() {
    // Four records: all zero bytes, all blanks, fields filled to their end, and text with blanks
    // and a zero byte inside.
    std::vector<exam::ExamRecord> records;
    records.push_back(exam::ExamRecord());         // zero bytes throughout
    records.push_back(exam::ExamRecord::blank());  // blanks throughout
    exam::ExamRecord full = exam::ExamRecord::blank();
    // QText and PictureFile are filled with non-blank characters, so a packing that trims trailing
    // blanks finds nothing to trim in them.
    full.setField(exam::ExamField::QText, QString(1000, u'x'));  // no blank left to drop
    full.setField(exam::ExamField::PictureFile, QString(255, u'p'));
    records.push_back(full);
    exam::ExamRecord inner = exam::ExamRecord::blank();
    // Leading, inner and trailing blanks together; the inner ones must come back even if trailing
    // ones are dropped when packed.
    inner.setField(exam::ExamField::ChoiceA, QStringLiteral("  two  words  "));
    inner.setField(exam::ExamField::Explanation, QStringLiteral("caf\u00e9"));
    // A zero byte before the blanks stays; blanks before a zero byte stay too.
    std::memcpy(inner.bytes().data() + placeOf(exam::ExamField::FillAnswer).offset, "a \0  ", 5);
    records.push_back(inner);
    return records;
}

}  // namespace

TEST(ImportedRecords, GivesBackEveryRecordByteForByte) {
    const std::vector<exam::ExamRecord> want = AwkwardRecords();
    ImportedRecords records;
    for (const exam::ExamRecord& r : want) records.push_back(r);
    ASSERT_EQ(records.size(), want.size());
    EXPECT_EQ(records.toVector(), want);

    // The buffer starts as 0x7f so any byte writeWhole fails to write shows up as a mismatch
    // below.
    std::vector<char> whole(want.size() * exam::ExamRecord::kSize, '\x7f');
    // Writes records 1 to 3 (count size - 1 = 3), so record i lands at offset (i - 1) * kSize and
    // the buffer's last kSize bytes are never checked.
    records.writeWhole(1, want.size() - 1, whole.data());
    for (std::size_t i = 1; i < want.size(); ++i) {
        EXPECT_EQ(records[i], want[i]) << "record " << i;
        EXPECT_EQ(std::memcmp(whole.data() + (i - 1) * exam::ExamRecord::kSize,
                              want[i].bytes().data(), exam::ExamRecord::kSize),
                  0)
            << "record " << i << " written whole";
    }
}

TEST(ImportedRecords, SetsAFieldAsTheRecordItselfWould) {
    const std::vector<exam::ExamRecord> start = AwkwardRecords();
    ImportedRecords records;
    for (const exam::ExamRecord& r : start) records.push_back(r);
    // The expected record comes from ExamRecord::setField itself, so whatever it does with an
    // empty name or a 300-character one, ImportedRecords must do the same.
    for (const QString& name : {QStringLiteral("longer-name.png"), QString(), QString(300, u'n')}) {
        for (std::size_t i = 0; i < start.size(); ++i) {
            records.setField(i, exam::ExamField::PictureFile, name);
            // Each name overwrites the one set before, so want starts from the untouched record
            // and takes only the current name.
            exam::ExamRecord want = start[i];
            want.setField(exam::ExamField::PictureFile, name);
            EXPECT_EQ(records[i], want) << "record " << i << ", picture " << name.size();
        }
    }
}
