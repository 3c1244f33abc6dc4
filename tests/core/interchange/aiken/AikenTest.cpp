// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/aiken/Aiken.h"

using namespace interchange;
using namespace fixtures;

namespace {

// Runs each shared Case through aiken::read and compares the questions, notes and skipped count.
class AikenRead : public ::testing::TestWithParam<Case> {};

TEST_P(AikenRead, MapsTheQuestion) {
    const Case& c = GetParam();
    const Parsed p = aiken::read(c.source);
    EXPECT_EQ(Questions(p), Lines(c.questions));
    EXPECT_EQ(Notes(p.notes), Lines(c.notes));
    EXPECT_EQ(p.skipped, c.skipped);
}

// Each result starts with the line number of its question's first line. Lowercase "b" after a
// byte-order mark is read as B. Lone CRs end lines just as LFs do.
INSTANTIATE_TEST_SUITE_P(
    Cases, AikenRead,
    ::testing::Values(
        Case{"ParenthesesAndDots",
             "What is 2 + 2?\nA) 3\nB) 4\nC) 5\nANSWER: B\n\nWhich?\nA. x\nB. y\nANSWER: A\n",
             {"1: MC|What is 2 + 2?|3;4;5|B|||", "7: MC|Which?|x;y|A|||"}},
        Case{"SpaceAfterTheLabelIsOptional",
             "\xEF\xBB\xBFQ\r\nA)one\r\nB.two\r\nANSWER:b\r\n",
             {"1: MC|Q|one;two|B|||"}},
        Case{"CarriageReturnsAndNoBlankLines",
             "Q1\rA) a\rB) b\rANSWER: A\rQ2\rA) c\rB) d\rANSWER: B",
             {"1: MC|Q1|a;b|A|||", "5: MC|Q2|c;d|B|||"}},
        Case{"MoreThanFiveChoices",
             "Q\nA) a\nB) b\nC) c\nD) d\nE) e\nF) f\nANSWER: A\n\nR\nA) a\nB) b\nANSWER: B",
             {"10: MC|R|a;b|B|||"},
             {"1: Skipped: more than five choices"},
             1},
        Case{"UnfinishedQuestionsAreSkippedAndReadingGoesOn",
             "Q\nA) a\nB) b\n\nR\nA) a\nB) b\nANSWER: A\nS\nT\nA) x\nB) y\nANSWER: B\nU\nA) u",
             {"5: MC|R|a;b|A|||", "10: MC|T|x;y|B|||"},
             {"1: Skipped: the question has no ANSWER line",
              "9: Skipped: the question has no ANSWER line",
              "14: Skipped: the question has no ANSWER line"},
             3},
        Case{"AnswersThatNameNoChoice",
             "Q\nA) a\nB) b\nANSWER: C\n\nR\nANSWER: A\n\nANSWER: A",
             {},
             {"1: Skipped: the answer \"C\" names none of the choices",
              "6: Skipped: the question has no choices", "9: An ANSWER line without a question"},
             2}),
    CaseName);

// Aiken has no explanation, so import fills in noExplanation() and counts it as supplied.
TEST(AikenRead, QuestionsGetTheStandInExplanation) {
    const Imported out = importBank(aiken::read("Q\nA) a\nB) b\nANSWER: A\n"));
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::Explanation), interchange::noExplanation());
    EXPECT_EQ(out.explanationsSupplied, 1);
}

// Line breaks become blanks, with one note for record 1. The explanation is not written. The
// multiple-answer record is skipped. Record 3 is skipped because its empty third choice breaks the
// run of choices from A.
TEST(AikenWrite, WritesOneAnswerQuestionsOnly) {
    edit::QuestionFields mc;
    mc.type = exam::QuestionType::MultipleChoice;
    mc.question = "Two\r\nlines?";
    mc.choices = {"a", "b\r\nc"};
    mc.answers.options[1] = true;
    mc.explanation = "Dropped.";
    edit::QuestionFields ma = mc;
    ma.type = exam::QuestionType::MultipleAnswer;
    ma.answers.checks[0] = true;
    edit::QuestionFields one = mc;
    one.question = "One";
    one.choices = {"a", "b", "", "d"};
    edit::QuestionFields plain = mc;
    plain.question = "Plain?";
    plain.choices = {"x", "y", "z"};
    plain.answers.options = {false, false, true};

    const Exported out =
        aiken::write({Record(mc), Record(ma), Record(one), Record(plain, "pic.png")}, {});
    EXPECT_EQ(out.bytes.toStdString(),
              "Two lines?\nA) a\nB) b c\nANSWER: B\n\nPlain?\nA) x\nB) y\nC) z\nANSWER: C\n\n");
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.skipped, 2);
    EXPECT_EQ(Notes(out.notes),
              Lines({"1: Line breaks written as blanks",
                     "2: Skipped: Aiken holds only multiple-choice questions with one answer",
                     "3: Skipped: Aiken needs a question, two choices or more written from A on, "
                     "and a right one among them"}));
}

}  // namespace
