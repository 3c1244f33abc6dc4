// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "Records.h"
#include "core/exam/TextRules.h"
#include "core/run/Scoring.h"

namespace {

struct MarkCase {
    const char* what;
    QString type, key, fill, given;
    bool right;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class Marking : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marking, ComparesGivenAnswerWithKeyOrFill) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(run::scoring::isRight(KeyedQuestion(c.type, c.key, c.fill), c.given), c.right);
}

// Keys as the editor stores them: FL keeps the first five characters of the
// fill-in answer in AnswerKey.
INSTANTIATE_TEST_SUITE_P(
    Table, Marking,
    ::testing::Values(
        MarkCase{"MC right", "MC", "B", "B", "B", true},
        MarkCase{"MC wrong", "MC", "B", "B", "C", false},
        MarkCase{"MC nothing given", "MC", "B", "B", "", false},
        MarkCase{"MA exact set", "MA", "ACD", "ACD", "ACD", true},
        MarkCase{"MA subset", "MA", "ACD", "ACD", "AC", false},
        MarkCase{"MA superset", "MA", "ACD", "ACD", "ACDE", false},
        MarkCase{"TF right", "TF", "F", "F", "F", true},
        MarkCase{"TF lower case", "TF", "F", "F", "f", false},
        MarkCase{"FL exact", "FL", "Route", "Router", "Router", true},
        MarkCase{"FL other case", "FL", "Route", "Router", "router", false},
        MarkCase{"FL leading blank", "FL", " Rout", " Router", "Router", false},
        MarkCase{"FL leading blank kept", "FL", " Rout", " Router", " Router", true},
        MarkCase{"FL five-char prefix of a long answer", "FL", "Route", "Router", "Route", true},
        MarkCase{"FL four-char prefix", "FL", "Route", "Router", "Rout", false},
        MarkCase{"FL given with a trailing blank", "FL", "Route", "Router", "Router ", false},
        // An unanswered position is wrong even where the key is blank: a fill-in
        // answer that begins with five blanks, or a file made elsewhere.
        MarkCase{"blank key, nothing given", "FL", "     ", "     x", "", false},
        MarkCase{"blank key and fill, nothing given", "MC", "", "", "", false},
        MarkCase{"FL answer after five blanks", "FL", "     ", "     x", "     x", true},
        MarkCase{"type plays no part", "XX", "A", "A", "A", true}));

struct ScoreCase {
    qint32 right, total;
    QString pass;
    QString score, verdict;
};

TEST(Scoring, ScoreAndVerdictTexts) {
    const ScoreCase cases[] = {
        {7, 10, "70", "Score: 7 out of 10 / 70.00%", "Result: Passed"},
        {5, 10, "50", "Score: 5 out of 10 / 50.00%", "Result: Passed"},  // exactly at the mark
        {4, 10, "50", "Score: 4 out of 10 / 40.00%", "Result: Failed"},
        {0, 10, "1", "Score: 0 out of 10 / 0.00%", "Result: Failed"},
        {0, 10, "abc", "Score: 0 out of 10 / 0.00%", "Result: Passed"},  // no number counts as 0
        {0, 3, "", "Score: 0 out of 3 / 0.00%", "Result: Passed"},
        {2, 3, "66.67", "Score: 2 out of 3 / 66.67%", "Result: Failed"},  // 66.666.. < 66.67
        {2, 3, "66.66", "Score: 2 out of 3 / 66.67%", "Result: Passed"},
        {7, 10, " 70  ", "Score: 7 out of 10 / 70.00%", "Result: Passed"},
        {3, 4, "75%", "Score: 3 out of 4 / 75.00%", "Result: Passed"},  // leading number only
        {1, 1, "100", "Score: 1 out of 1 / 100.00%", "Result: Passed"},
        {32767, 32767, "100", "Score: 32767 out of 32767 / 100.00%", "Result: Passed"},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.score.toStdString() + " against " + c.pass.toStdString());
        EXPECT_EQ(run::scoring::scoreText(c.right, c.total), c.score);
        EXPECT_EQ(run::scoring::verdictText(run::scoring::isPassing(c.right, c.total, c.pass)),
                  c.verdict);
    }
}

// A run judged by At least rules passes only when the pass mark is met on
// the whole run and every At least is met by the positions asked from under
// its node; an unanswered position is wrong.
TEST(Scoring, AtLeastRulesJoinThePassMark) {
    const exam::TopicPath rules = exam::TopicPath::fromFileForm(QStringLiteral("Rules"));
    const exam::TopicPath ohm = exam::TopicPath::fromFileForm(QStringLiteral("Math/Ohm"));
    // Questions 0-2 under Rules, 3-4 under Math/Ohm, 5 under neither.
    const std::vector<run::scoring::AtLeast> atLeast = {{rules, 2, {0, 1, 2}}, {ohm, 1, {3, 4}}};
    // Asked in this order: Rules 2, Ohm 4, Rules 0, nothing 5, Ohm 3.
    const std::vector<qint32> order = {2, 4, 0, 5, 3};
    struct Case {
        const char* name;
        std::vector<bool> right;
        QString pass;
        std::vector<qint32> rightPerRule;
        bool passed;
    };
    const Case cases[] = {
        {"every rule met and the mark", {true, true, true, false, false}, "60", {2, 1}, true},
        {"the mark missed alone", {true, true, true, false, false}, "61", {2, 1}, false},
        {"one rule missed with the mark met", {true, true, false, true, true}, "50", {1, 2}, false},
        {"a position outside every rule counts for the mark alone",
         {true, false, true, true, true},
         "80",
         {2, 1},
         true},
        {"nothing answered", {false, false, false, false, false}, "0", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<run::scoring::AtLeastScore> scores =
            run::scoring::atLeastScores(atLeast, order, c.right);
        ASSERT_EQ(scores.size(), 2U);
        EXPECT_EQ(scores[0], (run::scoring::AtLeastScore{rules, 2, c.rightPerRule[0], 2}));
        EXPECT_EQ(scores[1], (run::scoring::AtLeastScore{ohm, 1, c.rightPerRule[1], 2}));
        const auto right = static_cast<qint32>(std::count(c.right.begin(), c.right.end(), true));
        EXPECT_EQ(run::scoring::isPassing(right, 5, c.pass, scores), c.passed);
    }
    // Without At least rules the pass mark alone decides.
    EXPECT_TRUE(run::scoring::isPassing(3, 5, QStringLiteral("60"), {}));
    EXPECT_EQ(
        run::scoring::missedText(
            {exam::TopicPath::fromFileForm(QStringLiteral("Commission's Rules/Purpose")), 5, 4, 6}),
        QStringLiteral("Failed: fewer than 5 right in Commission's Rules \u203A Purpose."));
}

// The results window builds each line from the marks when it shows it.
TEST(Scoring, MarkPositionsMarksEveryPositionInRunOrder) {
    exam::ExamRecord q0 = KeyedQuestion("MC", "A", "A", "First question");
    exam::ExamRecord q1 = KeyedQuestion("FL", "Route", "Router", "Second");
    exam::ExamRecord q2 = KeyedQuestion("TF", "T", "T", "Third");
    const std::vector<exam::ExamRecord> questions{q0, q1, q2};
    const std::vector<qint32> order{2, 0, 1};
    const run::scoring::Marks marks =
        run::scoring::markPositions(questions, order, {"T", "B", "Route"}, 2);

    ASSERT_EQ(marks.right.size(), 3u);  // the total: one mark per position
    EXPECT_EQ(marks.right, (std::vector<bool>{true, false, true}));
    auto line = [&](qint32 p) {
        return run::scoring::listLine(p, marks.right[static_cast<std::size_t>(p)],
                                      questions[static_cast<std::size_t>(order[p])]);
    };
    // The number is the position plus 1; the text is the whole stored field.
    EXPECT_EQ(line(0), "1: Right  Q: " + q2.field(exam::ExamField::QText));
    EXPECT_EQ(line(1), "2: Wrong  Q: " + q0.field(exam::ExamField::QText));
    EXPECT_EQ(line(2), "3: Right  Q: " + q1.field(exam::ExamField::QText));
    EXPECT_EQ(line(0).size(), 13 + 1000);
    EXPECT_EQ(marks.count, 2);
}

TEST(Scoring, NothingAnsweredIsAllWrong) {
    const std::vector<exam::ExamRecord> questions{KeyedQuestion("MC", "A", "A"),
                                                  KeyedQuestion("MA", "BC", "BC"),
                                                  KeyedQuestion("FL", "Route", "Router")};
    const run::scoring::Marks marks =
        run::scoring::markPositions(questions, {0, 1, 2}, {"", "", ""}, 2);
    ASSERT_EQ(marks.right.size(), 3u);
    for (std::size_t p = 0; p < marks.right.size(); ++p) {
        const QString line =
            run::scoring::listLine(static_cast<qint32>(p), marks.right[p], questions[p]);
        EXPECT_TRUE(line.contains(": Wrong  Q: ")) << line.toStdString();
    }
    EXPECT_EQ(marks.count, 0);
    EXPECT_EQ(run::scoring::scoreText(marks.count, static_cast<qint32>(marks.right.size())),
              "Score: 0 out of 3 / 0.00%");
}

// Which field holds a question's correct answer: the fill-in answer of a
// fill-in question, the answer key of every other, at the field's full width.
TEST(Scoring, CorrectAnswerIsTheFillInAnswerOrTheKeyByType) {
    struct Case {
        const char* what;
        QString type, key, fill;
        exam::ExamField field;
    };
    const Case cases[] = {
        {"MC", "MC", "B", "B", exam::ExamField::AnswerKey},
        {"MA", "MA", "ACD", "ACD", exam::ExamField::AnswerKey},
        {"TF", "TF", "F", "F", exam::ExamField::AnswerKey},
        {"FL: the whole fill-in answer, not the key's five characters", "FL", "Route", "Router",
         exam::ExamField::FillAnswer},
        {"FL with no fill-in answer still reads it", "FL", "Paris", "",
         exam::ExamField::FillAnswer},
        {"an unknown type reads the key", "XY", "D", "other", exam::ExamField::AnswerKey},
        {"the type code is compared exactly", "fl", "D", "other", exam::ExamField::AnswerKey},
        {"no type", "", "A", "fill", exam::ExamField::AnswerKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const exam::ExamRecord q = KeyedQuestion(c.type, c.key, c.fill);
        EXPECT_EQ(run::scoring::correctAnswer(q), q.field(c.field));
    }
    EXPECT_EQ(run::scoring::correctAnswer(KeyedQuestion("FL", "Route", "Router")).size(), 100);
    EXPECT_EQ(
        exam::text::trimRight(run::scoring::correctAnswer(KeyedQuestion("FL", "Route", "Router"))),
        "Router");
    EXPECT_EQ(exam::text::trimRight(run::scoring::correctAnswer(KeyedQuestion("MA", "ACD", "ACD"))),
              "ACD");
    // A never-written record keeps its zero bytes; the windows cut them off.
    EXPECT_EQ(run::scoring::correctAnswer(exam::ExamRecord()), QString(5, QChar(0)));
}

// A never-filled question record holds zero bytes; the list shows no text for it.
TEST(Scoring, ZeroFilledTextShowsEmpty) {
    EXPECT_EQ(run::scoring::listLine(0, false, exam::ExamRecord()), "1: Wrong  Q: ");
}

// The results list shows a question written on several lines on one line.
TEST(Scoring, LineBreaksInTheQuestionShowAsBlanks) {
    const exam::ExamRecord q =
        MakeQuestion({.text = QStringLiteral("Which of these\r\nare private?\nPick\rtwo.")});
    EXPECT_EQ(exam::text::trimRight(run::scoring::listLine(1, true, q)),
              "2: Right  Q: Which of these are private? Pick two.");
}

}  // namespace
