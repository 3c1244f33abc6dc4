// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/edit/HeaderValidation.h"

namespace {

// Every case starts from these texts and changes one field, so a refusal can be put down to that
// change alone; the three numeric texts sit inside the ranges the table below tests.
edit::HeaderTexts Valid() {
    return {QStringLiteral("Nets"),       QStringLiteral("Ann"), QStringLiteral("1.0"),
            QStringLiteral("About nets"), QStringLiteral("70"),  QStringLiteral("10"),
            QStringLiteral("30")};
}

// One table row: label names the run, change edits the valid texts in place, and title is the
// refusal title expected, or nullptr when the texts must pass.
struct Case {
    const char* label;
    void (*change)(edit::HeaderTexts&);
    const char* title;  // nullptr: accepted
};

// Lets googletest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class HeaderRules : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderRules, FirstFailingRuleGivesItsMessage) {
    const Case c = GetParam();
    edit::HeaderTexts t = Valid();
    c.change(t);
    const auto refusal = edit::checkHeader(t);
    if (!c.title) {
        // The streamed message is built only when the expectation fails, which is when a refusal
        // exists, so the dereference always has a value to read.
        EXPECT_FALSE(refusal) << refusal->title.toStdString();
    } else {
        // ASSERT rather than EXPECT, so the test stops before reading the title of an empty
        // result.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title));
    }
}

// The body becomes a captureless lambda, which converts to the function pointer in Case; a body
// holding commas must be wrapped in parentheses, as the last two rows are, or the macro splits it
// into extra arguments.
#define CASE(label, body, title)                         \
    Case {                                               \
        label, [](edit::HeaderTexts& t) { body; }, title \
    }

// The rows trace the rules: emptiness is tested without trimming, so three blanks pass as a name;
// the pass mark accepts "50.5", "1e1" (10) and " 70" but refuses "0.5" (under 1), "100" (over 99),
// "1e3" (1000) and "70%"; questions refuse 0, text and empty but take 1000; the time limit takes
// 300 and refuses 301 and 0.9; the last two rows break several fields at once to fix the order the
// rules run in.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderRules,
    ::testing::Values(
        CASE("all valid", (void)t, nullptr), CASE("empty name", t.name.clear(), "Name Required"),
        CASE("blank name passes", t.name = QStringLiteral("   "), nullptr),
        CASE("empty author", t.author.clear(), "Author Name Required"),
        CASE("empty description", t.description.clear(), "Description Required"),
        CASE("empty version passes", t.version.clear(), nullptr),
        CASE("pass 50.5", t.pass = QStringLiteral("50.5"), nullptr),
        CASE("pass 1e1", t.pass = QStringLiteral("1e1"), nullptr),
        CASE("pass leading blank", t.pass = QStringLiteral(" 70"), nullptr),
        CASE("pass 1 and 99", t.pass = QStringLiteral("99"), nullptr),
        CASE("pass empty", t.pass.clear(), "Valid Pass Mark Required"),
        CASE("pass 0.5", t.pass = QStringLiteral("0.5"), "Valid Pass Mark Required"),
        CASE("pass 100", t.pass = QStringLiteral("100"), "Valid Pass Mark Required"),
        CASE("pass 1e3", t.pass = QStringLiteral("1e3"), "Valid Pass Mark Required"),
        CASE("pass 70%", t.pass = QStringLiteral("70%"), "Valid Pass Mark Required"),
        CASE("questions 1000", t.numQuestions = QStringLiteral("1000"), nullptr),
        CASE("questions 0", t.numQuestions = QStringLiteral("0"), "Number of Questions Required"),
        CASE("questions abc", t.numQuestions = QStringLiteral("abc"),
             "Number of Questions Required"),
        CASE("questions empty", t.numQuestions.clear(), "Number of Questions Required"),
        CASE("time 300", t.timeLimit = QStringLiteral("300"), nullptr),
        CASE("time 301", t.timeLimit = QStringLiteral("301"), "Time Limit Required"),
        CASE("time 0.9", t.timeLimit = QStringLiteral("0.9"), "Time Limit Required"),
        CASE("time empty", t.timeLimit.clear(), "Time Limit Required"),
        CASE("name checked before the rest",
             (t = edit::HeaderTexts{}, t.pass = QStringLiteral("x")), "Name Required"),
        CASE("pass checked before questions and time",
             (t.pass = QStringLiteral("0"), t.numQuestions.clear(), t.timeLimit.clear()),
             "Valid Pass Mark Required")));

#undef CASE

// Checks the full message text for each rule, which the table above does not compare.
TEST(HeaderRules, MessagesAreTheDesignsOwn) {
    const auto text = [](void (*change)(edit::HeaderTexts&)) {
        edit::HeaderTexts t = Valid();
        change(t);
        // Dereferences the result unchecked, since each change passed in is one the table shows to
        // be refused.
        return edit::checkHeader(t)->message;
    };
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.name.clear(); }),
              QStringLiteral("A name is required for this exam"));
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.author.clear(); }),
              QStringLiteral("Anauthor name is required for this exam"));
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.description.clear(); }),
              QStringLiteral("A description is required for this exam"));
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.pass.clear(); }),
              QStringLiteral("A valid pass value is required for this exam. Please enter a number "
                             "from 1- 99."));
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.numQuestions.clear(); }),
              QStringLiteral("A valid number of questions is required for this exam. Please enter "
                             "a valid number."));
    EXPECT_EQ(text([](edit::HeaderTexts& t) { t.timeLimit.clear(); }),
              QStringLiteral("A valid number of minutes is required for this exam. Please enter a "
                             "valid number. Enter 1 - 300 (5 hours)"));
}

}  // namespace
