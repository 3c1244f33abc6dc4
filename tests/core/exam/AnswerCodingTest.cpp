// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/AnswerCoding.h"

namespace {

using exam::answer::Screen;

}  // namespace

namespace answer {
void PrintTo(const Screen& s, std::ostream* os) {
    *os << "options ";
    for (bool b : s.options) *os << b;
    *os << " checks ";
    for (bool b : s.checks) *os << b;
    *os << " fill '" << s.fill.toStdString() << "' F" << s.tfFalse << " T" << s.tfTrue;
}
}  // namespace answer

namespace {

Screen Options(int k) {
    Screen s;
    s.options[k] = true;
    return s;
}

Screen Checks(std::initializer_list<int> ks) {
    Screen s;
    for (int k : ks) s.checks[k] = true;
    return s;
}

Screen Fill(const QString& text) {
    Screen s;
    s.fill = text;
    return s;
}

Screen TrueFalse(bool f, bool t) {
    Screen s;
    s.tfFalse = f;
    s.tfTrue = t;
    return s;
}

struct Case {
    QString qtype;
    Screen screen;
    QString previous;
    QString stored;
    Screen restored;  // what a return to the question shows
};

TEST(AnswerCoding, StoresAndRestoresEveryType) {
    const Case cases[] = {
        {"MC", Options(2), "", "C", Options(2)},
        {"MC", Options(4), "A", "E", Options(4)},
        // No option on keeps what was there.
        {"MC", Screen{}, "", "", Screen{}},
        {"MC", Screen{}, "B", "B", Options(1)},
        {"MA", Checks({0, 2, 4}), "B", "ACE", Checks({0, 2, 4})},
        {"MA", Screen{}, "AB", "", Screen{}},
        {"FL", Fill("  Paris  "), "x", "  Paris", Fill("  Paris")},
        {"FL", Fill(""), "x", "", Screen{}},
        {"TF", TrueFalse(false, true), "", "T", TrueFalse(false, true)},
        {"TF", TrueFalse(true, false), "T", "F", TrueFalse(true, false)},
        {"TF", Screen{}, "T", "", Screen{}},
        // A code that is none of the four stores and restores nothing.
        {"XY", Options(1), "", "", Screen{}},
        {"mc", Options(1), "", "", Screen{}},
    };
    for (const Case& c : cases) {
        const std::optional<exam::QuestionType> type = exam::questionTypeFromCode(c.qtype);
        const QString stored = exam::answer::encode(type, c.screen, c.previous);
        EXPECT_EQ(stored, c.stored)
            << c.qtype.toStdString() << " from " << c.previous.toStdString();
        EXPECT_EQ(exam::answer::decode(type, stored), c.restored) << c.qtype.toStdString();
    }
}

TEST(AnswerCoding, RestoresOnlyWhatTheEncodingAllows) {
    // An "MC" answer must be one letter exactly.
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::MultipleChoice, "C "), Screen{});
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::MultipleChoice, "F"), Screen{});
    // "MA" looks at the first five characters and skips anything but A to E.
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::MultipleAnswer, "a,B-E"), Checks({1, 4}));
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::MultipleAnswer, "a,B-x E"), Checks({1}));
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::MultipleAnswer, "ABXXXE"), Checks({0, 1}));
    // "TF" ignores trailing blanks only.
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::TrueFalse, "F  "), TrueFalse(true, false));
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::TrueFalse, " T"), Screen{});
    EXPECT_EQ(exam::answer::decode(exam::QuestionType::TrueFalse, "t"), Screen{});
}

}  // namespace
