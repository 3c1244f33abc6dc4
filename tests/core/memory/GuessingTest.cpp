// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "../../support/Records.h"
#include "core/exam/Exam.h"
#include "core/memory/Guessing.h"
#include "core/memory/QuestionKey.h"

namespace {

// g by kind: only the choices a student sees count, wherever the blank ones
// are; a choice of blanks or of zero bytes is none.
TEST(Guessing, ChanceOfAGuessByKind) {
    // The zero-byte case is built by hand: the second of three choices becomes a text that starts
    // with a NUL character, and guessChance must count it as no choice, so two choices remain and
    // g is 1/2.
    exam::ExamRecord zeroChoice = MakeQuestion({.type = "MC", .choices = {"a", "b", "c"}});
    zeroChoice.setField(exam::ExamField::ChoiceB, QString(QChar(0)) + QStringLiteral("ghost"));
    // The expected values follow one rule per kind: multiple choice with n seen choices gives 1/n,
    // and multiple answer gives 1/(2^n − 1), so two choices give 1/3 and five give 1/31.
    // True/false gives 1/2. Fill-in, an unknown kind and a question with no choice give 0.
    const struct {
        const char* what;
        exam::ExamRecord question;
        double guess;
    } cases[] = {
        {"four choices", MakeQuestion({.type = "MC", .choices = {"a", "b", "c", "d"}}), 0.25},
        {"five choices", MakeQuestion({.type = "MC", .choices = {"a", "b", "c", "d", "e"}}), 0.2},
        {"a blank between", MakeQuestion({.type = "MC", .choices = {"a", "  ", "c"}}), 0.5},
        {"a choice of zero bytes", zeroChoice, 0.5},
        {"one choice", MakeQuestion({.type = "MC", .choices = {"a"}}), 1.0},
        {"no choice", MakeQuestion({.type = "MC"}), 0.0},
        {"true/false", MakeQuestion({.type = "TF"}), 0.5},
        {"two answers' choices", MakeQuestion({.type = "MA", .choices = {"a", "b"}}), 1.0 / 3},
        {"five answers' choices",
         MakeQuestion({.type = "MA", .choices = {"a", "b", "c", "d", "e"}}), 1.0 / 31},
        {"answers, one choice", MakeQuestion({.type = "MA", .choices = {"a"}}), 1.0},
        {"answers, no choice", MakeQuestion({.type = "MA"}), 0.0},
        {"fill-in", MakeQuestion({.type = "FL", .choices = {"a", "b"}}), 0.0},
        {"no known kind", MakeQuestion({.type = "XX", .choices = {"a", "b"}}), 0.0},
    };
    // Every case's question is pushed into one exam in table order, so guessChances over the exam
    // can be matched index by index against the same expected values.
    exam::Exam exam;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(memory::guessChance(c.question), c.guess) << c.what;
        exam.questions.push_back(c.question);
    }
    const std::vector<double> all = memory::guessChances(exam);
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_DOUBLE_EQ(all[i], cases[i].guess);
    // Read with the keys, in the same pass over the records, as the kind and
    // the choices the review log keeps: the same.
    std::vector<memory::GuessBasis> bases;
    // The overload that fills bases must return the same keys as the plain keysOf while it reads
    // one GuessBasis per question. guessChance of a basis alone must then equal guessChance of its
    // record.
    EXPECT_EQ(memory::keysOf(exam, bases), memory::keysOf(exam));
    ASSERT_EQ(bases.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(memory::guessChance(bases[i]), all[i]) << cases[i].what;
    }
    EXPECT_EQ(bases[0], (memory::GuessBasis{exam::QuestionType::MultipleChoice, 4}));
    // The third case had three choices with a blank in the middle, so its basis counts 2.
    EXPECT_EQ(bases[2], (memory::GuessBasis{exam::QuestionType::MultipleChoice, 2}));
    // The unknown kind "XX" keeps no type but still counts its two choices, and that basis still
    // gives a chance of 0.
    EXPECT_EQ(bases.back(), (memory::GuessBasis{std::nullopt, 2}));
}

// The cases fit p = r + (1 − r)·g. For recall 0.6 and guess 0.25 that is 0.6 + 0.4·0.25 = 0.7, and
// for recall 0.2 and guess 0.5 it is 0.2 + 0.8·0.5 = 0.6. A guess of 0 leaves p equal to recall,
// and a guess of 1 makes p equal to 1.
TEST(Guessing, RightChanceLiesBetweenTheGuessAndCertainty) {
    const struct {
        double recall, guess, right;
    } cases[] = {
        {0.0, 0.25, 0.25}, {1.0, 0.25, 1.0}, {0.6, 0.25, 0.7},
        {0.6, 0.0, 0.6},   {0.2, 0.5, 0.6},  {0.9, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        // The tolerance of 1e-15 allows only rounding, not a different formula.
        EXPECT_NEAR(memory::rightChance(c.recall, c.guess), c.right, 1e-15)
            << c.recall << " " << c.guess;
    }
}

}  // namespace
