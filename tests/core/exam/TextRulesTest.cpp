// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/TextRules.h"

namespace {

// Row of the number table: input text, expected numericValue() and whether isNumeric() accepts it.
struct NumberCase {
    const char* text;
    double value;
    bool numeric;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberRules : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRules, ValueAndNumericTest) {
    const NumberCase c = GetParam();
    const QString s = QString::fromUtf8(c.text);
    EXPECT_DOUBLE_EQ(exam::text::numericValue(s), c.value) << c.text;
    EXPECT_EQ(exam::text::isNumeric(s), c.numeric) << c.text;
}

// numericValue() takes the longest leading number and ignores the rest ("12abc" gives 12, "1.2.3"
// gives 1.2, "4 5" gives 4); isNumeric() needs the whole text, with blanks allowed around it, to
// be one number; "1e999" is numeric but its value reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberRules,
    ::testing::Values(
        NumberCase{"", 0, false}, NumberCase{"   ", 0, false}, NumberCase{"45", 45, true},
        NumberCase{" 45", 45, true}, NumberCase{"45 ", 45, true}, NumberCase{"12abc", 12, false},
        NumberCase{"abc", 0, false}, NumberCase{"2.5", 2.5, true}, NumberCase{"-3", -3, true},
        NumberCase{"+7", 7, true}, NumberCase{".5", 0.5, true}, NumberCase{"5.", 5, true},
        NumberCase{".", 0, false}, NumberCase{"1.2.3", 1.2, false}, NumberCase{"1e3", 1000, true},
        NumberCase{"1e1", 10, true}, NumberCase{"2E-1", 0.2, true}, NumberCase{"1e", 1, false},
        NumberCase{"4 5", 4, false}, NumberCase{"1e999", 0, true}));

// Exact halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, -1.5 gives -2); other fractions
// round to the nearest whole number, as 2.6 gives 3.
TEST(TextRules, RoundsHalvesToEven) {
    EXPECT_EQ(exam::text::roundHalfEven(0.5), 0);
    EXPECT_EQ(exam::text::roundHalfEven(1.5), 2);
    EXPECT_EQ(exam::text::roundHalfEven(2.5), 2);
    EXPECT_EQ(exam::text::roundHalfEven(3.5), 4);
    EXPECT_EQ(exam::text::roundHalfEven(2.6), 3);
    EXPECT_EQ(exam::text::roundHalfEven(-1.5), -2);
}

TEST(TextRules, PercentFormat) {
    // A fraction is shown times 100 with two decimals: 2/3 gives 66.67%.
    EXPECT_EQ(exam::text::percentFormat(0.7), QStringLiteral("70.00%"));
    EXPECT_EQ(exam::text::percentFormat(0), QStringLiteral("0.00%"));
    EXPECT_EQ(exam::text::percentFormat(2.0 / 3.0), QStringLiteral("66.67%"));
    EXPECT_EQ(exam::text::percentFormat(1), QStringLiteral("100.00%"));
}

TEST(TextRules, TrimsBlanksAndShowsStoredText) {
    EXPECT_EQ(exam::text::trimRight(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
    // trimRight removes spaces only, so a trailing tab stays.
    EXPECT_EQ(exam::text::trimRight(QStringLiteral("a\t")), QStringLiteral("a\t"));
    // Zero characters show as empty text.
    EXPECT_EQ(exam::text::forDisplay(QString(5, QChar(0))), QString());
    // Box text uses "\n" line breaks and stored text uses "\r\n"; the two functions convert one to
    // the other.
    EXPECT_EQ(exam::text::toBoxText(QStringLiteral("one\r\ntwo")), QStringLiteral("one\ntwo"));
    EXPECT_EQ(exam::text::fromBoxText(QStringLiteral("one\ntwo")), QStringLiteral("one\r\ntwo"));
}

}  // namespace
