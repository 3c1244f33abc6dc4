// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Records.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/QuestionType.h"

namespace {

// The letters are the exam file's: each type writes its own and reads back.
TEST(QuestionType, EachTypeHasItsTwoLettersBothWays) {
    const std::pair<exam::QuestionType, const char*> cases[] = {
        {exam::QuestionType::MultipleChoice, "MC"},
        {exam::QuestionType::MultipleAnswer, "MA"},
        {exam::QuestionType::FillIn, "FL"},
        {exam::QuestionType::TrueFalse, "TF"},
    };
    for (const auto& [type, code] : cases) {
        EXPECT_EQ(codeOf(type), QLatin1String(code));
        EXPECT_EQ(exam::questionTypeFromCode(QString::fromLatin1(code)), type) << code;
    }
}

TEST(QuestionType, CodesMatchExactly) {
    for (const char* other : {"Mc", "mc", "M", "MC ", " MC", "", "TX", "MCA"}) {
        EXPECT_EQ(exam::questionTypeFromCode(QString::fromLatin1(other)), std::nullopt)
            << '"' << other << '"';
    }
}

TEST(QuestionType, OfARecordReadsItsWholeTypeField) {
    EXPECT_EQ(questionTypeOf(MakeQuestion({.type = QStringLiteral("FL")})),
              exam::QuestionType::FillIn);
    // A one-letter code is kept with its blank; a never-written record holds
    // zero bytes. Neither is a type.
    EXPECT_EQ(questionTypeOf(MakeQuestion({.type = QStringLiteral("M")})), std::nullopt);
    EXPECT_EQ(questionTypeOf(exam::ExamRecord()), std::nullopt);
}

}  // namespace
