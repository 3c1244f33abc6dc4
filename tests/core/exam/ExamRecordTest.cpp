// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/Codepage.h"
#include "core/exam/ExamRecord.h"

namespace {

// One row of the layout table: the field, the byte offset where it starts in the record and how
// many bytes it holds.
struct FieldCase {
    exam::ExamField field;
    int offset;
    int width;
};

// Names a row by its offset in gtest's output, so a failing instance points at its field without
// printing the whole struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << "field at " << c.offset; }

class FieldLayout : public ::testing::TestWithParam<FieldCase> {};

// Writing a value into one field touches exactly that field's bytes.
TEST_P(FieldLayout, ValueLandsAtItsOffsetAndFillsItsWidth) {
    const FieldCase c = GetParam();
    exam::ExamRecord r;
    // "xy" goes into a fresh record, so the field should hold 'x', then 'y' when it is wider than
    // one byte, then blanks.
    r.setField(c.field, QStringLiteral("xy"));
    const auto& b = r.bytes();
    // Every byte of the record is checked, so a write that spills into a neighbouring field or
    // leaves a gap fails here.
    for (int i = 0; i < exam::ExamRecord::kSize; ++i) {
        const bool inField = i >= c.offset && i < c.offset + c.width;
        // Bytes outside the field keep the zero that a default-constructed record starts with.
        char expected = 0;
        if (inField)
            expected = i == c.offset ? 'x' : (i == c.offset + 1 && c.width > 1 ? 'y' : ' ');
        ASSERT_EQ(b[i], expected) << "byte " << i;
    }
}

// The offsets chain, each field starting where the one before ends: QText at 2 plus 1000 gives
// AnswerKey at 1002, and PictureFile ends at 3382 + 255 = 3637.
INSTANTIATE_TEST_SUITE_P(AllFields, FieldLayout,
                         ::testing::Values(FieldCase{exam::ExamField::QType, 0, 2},
                                           FieldCase{exam::ExamField::QText, 2, 1000},
                                           FieldCase{exam::ExamField::AnswerKey, 1002, 5},
                                           FieldCase{exam::ExamField::FillAnswer, 1007, 100},
                                           FieldCase{exam::ExamField::ChoiceA, 1107, 255},
                                           FieldCase{exam::ExamField::ChoiceB, 1362, 255},
                                           FieldCase{exam::ExamField::ChoiceC, 1617, 255},
                                           FieldCase{exam::ExamField::ChoiceD, 1872, 255},
                                           FieldCase{exam::ExamField::ChoiceE, 2127, 255},
                                           FieldCase{exam::ExamField::Explanation, 2382, 1000},
                                           FieldCase{exam::ExamField::PictureFile, 3382, 255}));

TEST(ExamRecord, FillsCutsAndTrimsOnlyTrailingBlanks) {
    exam::ExamRecord r;
    // 1200 characters go into the 1000-wide QText field, so the last 200 are dropped.
    r.setField(exam::ExamField::QText, QString(1200, u'd'));
    EXPECT_EQ(r.field(exam::ExamField::QText), QString(1000, u'd'));

    r.setField(exam::ExamField::ChoiceA, QStringLiteral("Networking"));
    // field() returns the full padded width: 10 letters plus 245 blanks make the 255 bytes of
    // ChoiceA.
    EXPECT_EQ(r.field(exam::ExamField::ChoiceA), QStringLiteral("Networking") + QString(245, u' '));
    EXPECT_EQ(r.trimmed(exam::ExamField::ChoiceA), QStringLiteral("Networking"));

    r.setField(exam::ExamField::QText, QStringLiteral("  lead and trail  "));
    // Only trailing blanks go; the leading and inner blanks stay.
    EXPECT_EQ(r.trimmed(exam::ExamField::QText), QStringLiteral("  lead and trail"));

    r.setField(exam::ExamField::ChoiceB, QStringLiteral("   "));
    // A field of nothing but blanks trims to a null QString.
    EXPECT_EQ(r.trimmed(exam::ExamField::ChoiceB), QString());
}

TEST(ExamRecord, FillInKeyAndAnswerHoldTheirOwnWidths) {
    exam::ExamRecord r;
    r.setField(exam::ExamField::AnswerKey, QStringLiteral("Washington"));
    r.setField(exam::ExamField::FillAnswer, QStringLiteral("Washington"));
    // AnswerKey is 5 bytes wide, so "Washington" is cut to "Washi", while the 100-byte FillAnswer
    // keeps it whole and pads it with 90 blanks.
    EXPECT_EQ(r.field(exam::ExamField::AnswerKey), QStringLiteral("Washi"));
    EXPECT_EQ(r.field(exam::ExamField::FillAnswer),
              QStringLiteral("Washington") + QString(90, u' '));
}

TEST(ExamRecord, EmptyAndBlankRecordsDiffer) {
    // A never-written field holds zero bytes, which trimming does not remove.
    EXPECT_EQ(exam::ExamRecord().trimmed(exam::ExamField::ChoiceA), QString(255, QChar(0)));
    // blank() fills its fields with blanks, which trimming removes, so unlike a default record it
    // trims to empty.
    EXPECT_EQ(exam::ExamRecord::blank().trimmed(exam::ExamField::ChoiceA), QString());
}

TEST(Codepage, EveryByteRoundTrips) {
    // Each of the 256 byte values must decode to one character and encode back to the same byte,
    // so no byte changes in a load and save.
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString decoded = exam::codepage::decode(&byte, 1);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(exam::codepage::encode(decoded), QByteArray(1, byte)) << "byte " << b;
    }
}

TEST(Codepage, MapsWindowsCharactersAndReplacesTheRest) {
    EXPECT_EQ(exam::codepage::encode(QStringLiteral("€ “é” ñ")),
              QByteArray("\x80 \x93\xe9\x94 \xf1"));
    EXPECT_EQ(exam::codepage::decode("\x99", 1), QStringLiteral("™"));
    // A character with no byte in the codepage, here Ω, is written as '?'.
    EXPECT_EQ(exam::codepage::encode(QStringLiteral("Ωx")), QByteArray("?x"));
}

}  // namespace
