// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>

#include "Records.h"
#include "Runs.h"
#include "core/exam/Exam.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/RunOutcomes.h"

namespace {

using memory::keyOf;

// A multiple-choice draft with every field set. Each case of ChangesWithWhatIsAskedOnly starts
// from a copy of it and changes one field. Its explanation and picture are filled so that editing
// them can be shown to leave the key alone.
const QuestionDraft kBase = {.type = QStringLiteral("MC"),
                             .text = QStringLiteral("Which is a drink?"),
                             .key = QStringLiteral("B"),
                             .fill = QString(),
                             .choices = {QStringLiteral("Stone"), QStringLiteral("Tea")},
                             .explanation = QStringLiteral("Tea is drunk."),
                             .picture = QStringLiteral("tea.png")};

// The key is kept in the memory file for years: its bytes must never change.
// The digests were worked out apart from this code (Python's hashlib).
TEST(QuestionKey, IsTheBlake2bDigestOfTheLengthPrefixedFields) {
    // The two leading blanks stay in this text on purpose: leading blanks count toward the key,
    // while trailing ones do not.
    const exam::ExamRecord tf = MakeQuestion({.type = QStringLiteral("TF"),
                                              .text = QStringLiteral("  Sky blue?"),
                                              .key = QStringLiteral("T")});
    EXPECT_EQ(keyOf(tf).toHex(),
              QByteArray("0b4a195785494e346d3a4d3a29b34a3ac5519cc5bc39deb0fb1debd705cbb5d4"));
    // Stored as Windows-1252: the é is the one byte E9.
    const exam::ExamRecord mc =
        MakeQuestion({.type = QStringLiteral("MC"),
                      .text = QStringLiteral("Caf\u00e9?"),
                      .key = QStringLiteral("B"),
                      .choices = {QStringLiteral("Tea"), QStringLiteral("Coffee")},
                      .explanation = QStringLiteral("Left out."),
                      .picture = QStringLiteral("cup.png")});
    EXPECT_EQ(keyOf(mc).toHex(),
              QByteArray("36d572b3f912ffeb32c3fad2c1ee39f877ab3c7228c8a09472b25541775e6caa"));
    // The key's length is memory::kKeySize whatever the question holds, here for the record with
    // the most fields filled.
    EXPECT_EQ(keyOf(mc).size(), memory::kKeySize);
}

TEST(QuestionKey, ChangesWithWhatIsAskedOnly) {
    const memory::Key base = keyOf(MakeQuestion(kBase));
    // edit names the case in SCOPED_TRACE, apply changes one field of a draft, and keeps says
    // whether the key must still equal base afterwards.
    struct Case {
        const char* edit;
        std::function<void(QuestionDraft&)> apply;
        bool keeps;
    };
    const Case cases[] = {
        {"explanation", [](QuestionDraft& s) { s.explanation = QStringLiteral("Other."); }, true},
        {"picture", [](QuestionDraft& s) { s.picture = QStringLiteral("other.png"); }, true},
        {"trailing blanks", [](QuestionDraft& s) { s.text += QStringLiteral("   "); }, true},
        {"type", [](QuestionDraft& s) { s.type = QStringLiteral("MA"); }, false},
        {"text", [](QuestionDraft& s) { s.text = QStringLiteral("Which is a stone?"); }, false},
        {"leading blank", [](QuestionDraft& s) { s.text = u' ' + s.text; }, false},
        {"choice A", [](QuestionDraft& s) { s.choices[0] = QStringLiteral("Rock"); }, false},
        {"choice E",
         [](QuestionDraft& s) {
             // Two empty choices are appended before Milk, so Milk lands in the fifth slot, E. A
             // choice after blank ones still changes the key.
             s.choices << ""
                       << "" << QStringLiteral("Milk");
         },
         false},
        {"answer", [](QuestionDraft& s) { s.key = QStringLiteral("A"); }, false},
        {"fill-in", [](QuestionDraft& s) { s.fill = QStringLiteral("tea"); }, false},
    };
    // Each case edits a fresh copy of kBase, so edits never pile up and each result depends on its
    // own change alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        QuestionDraft draft = kBase;
        c.apply(draft);
        EXPECT_EQ(keyOf(MakeQuestion(draft)) == base, c.keeps);
    }

    // A never-written field holds zero bytes, which are not blanks.
    exam::ExamRecord zeroed = MakeQuestion(kBase);
    // placeOf gives the offset and width of the fill-in field in the record's raw bytes. Writing
    // zeros there bypasses MakeQuestion. kBase's fill is an empty QString, so the key must tell
    // the zeros apart from that.
    const exam::FieldPlace fill = placeOf(exam::ExamField::FillAnswer);
    std::fill_n(zeroed.bytes().data() + fill.offset, fill.width, '\0');
    EXPECT_NE(keyOf(zeroed), base);
}

TEST(QuestionKey, FieldsCannotRunIntoEachOther) {
    const auto key = [](QString text, QString answer, QStringList choices) {
        return keyOf(MakeQuestion(
            {.type = QStringLiteral("MC"), .text = text, .key = answer, .choices = choices}));
    };
    // In each pair the fields join to the same characters: "ab"+"c" and "a"+"bc", or an empty
    // string moved between two choices. Only the lengths kept with the fields can keep the keys
    // apart.
    EXPECT_NE(key("ab", "c", {}), key("a", "bc", {}));
    EXPECT_NE(key("q", "A", {"ab", "c"}), key("q", "A", {"a", "bc"}));
    EXPECT_NE(key("q", "A", {"x", ""}), key("q", "A", {"", "x"}));
}

TEST(QuestionKey, KeysOfAnExamFollowItsQuestions) {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/tmp/exam.dat"));
    // Questions 0 and 2 are the same draft, while question 1 has only a type. A key therefore
    // follows what a question holds, not where it sits.
    exam.questions = {MakeQuestion(kBase), MakeQuestion({.type = QStringLiteral("TF")}),
                      MakeQuestion(kBase)};
    const std::vector<memory::Key> keys = memory::keysOf(exam);
    ASSERT_EQ(keys.size(), 3u);
    // keysOf returns one key per question, in question order, each equal to keyOf of that
    // question.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], keyOf(exam.questions[i]));
    EXPECT_EQ(keys[0], keys[2]);
    EXPECT_NE(keys[0], keys[1]);
}

TEST(RunOutcomes, FollowTheRunOrderUnderEachQuestionsKey) {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/tmp/exam.dat"));
    exam.questions = {KeyedQuestion("TF", "T", "T", "One"), KeyedQuestion("TF", "F", "F", "Two"),
                      KeyedQuestion("TF", "T", "T", "Three")};
    const std::vector<memory::Key> keys = memory::keysOf(exam);
    // The run asks questions 2, 0, 1 and answers T to each. Question 1 is the one keyed F, so the
    // third answer is the only wrong one.
    const run::ExamRun run = AnsweredRun(exam, {2, 0, 1}, {"T", "T", "T"});
    // outcomesOf pairs each position of the run with the key of the question asked there, and with
    // rightness taken from the score.
    const std::vector<memory::Outcome> outcomes = memory::outcomesOf(run, run.score(), keys);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].key, keys[2]);
    EXPECT_TRUE(outcomes[0].right);
    EXPECT_EQ(outcomes[1].key, keys[0]);
    EXPECT_TRUE(outcomes[1].right);
    EXPECT_EQ(outcomes[2].key, keys[1]);
    EXPECT_FALSE(outcomes[2].right);
}

// A question left unanswered is wrong in the score, the retake and the memory
// alike, even when its key is blank: a fill-in answer that begins with five
// blanks leaves the key blank, and files made elsewhere may hold blank keys.
TEST(RunOutcomes, AnUnansweredQuestionIsNeverRight) {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/tmp/exam.dat"));
    // The first two questions are left unanswered, with an empty answer. A comparison of a blank
    // or empty key with that answer must still not count it as right.
    exam.questions = {KeyedQuestion("FL", "     ", "     x", "Spaced"),
                      KeyedQuestion("MC", "", "", "Keyless"),
                      KeyedQuestion("TF", "T", "T", "Kept")};
    const std::vector<memory::Key> keys = memory::keysOf(exam);
    const run::ExamRun run = AnsweredRun(exam, {0, 1, 2}, {"", "", "T"});
    const run::ExamRun::Score score = run.score();
    // The run's order is 0, 1, 2, so positions and question indices coincide. retake.pool lists
    // the indices of the two missed questions.
    EXPECT_EQ(score.right, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(score.rightCount, 1);
    EXPECT_EQ(score.retake.pool, (std::vector<qint32>{0, 1}));
    const std::vector<memory::Outcome> outcomes = memory::outcomesOf(run, score, keys);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_FALSE(outcomes[0].right);
    EXPECT_FALSE(outcomes[1].right);
    EXPECT_TRUE(outcomes[2].right);
}

}  // namespace
