// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Records.h"
#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"

namespace {

using T = edit::QuestionFields;
using Q = exam::QuestionType;

// A question of the given type that passes every check.
edit::QuestionFields Valid(exam::QuestionType type) {
    // Both type and qType are set, so the checks and the stored type code agree.
    edit::QuestionFields f;
    f.type = type;
    f.qType = type;
    f.question = QStringLiteral("Which layer routes packets?");
    f.explanation = QStringLiteral("The network layer.");
    // Choices left unset stay empty, which the checks accept as trailing blanks; the answers
    // chosen give keys "B", "AC", the fill text and "T".
    switch (type) {
        case Q::MultipleChoice:
            f.choices = {QStringLiteral("Data link"), QStringLiteral("Network")};
            f.answers.options[1] = true;
            break;
        case Q::MultipleAnswer:
            f.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
            f.answers.checks[0] = f.answers.checks[2] = true;
            break;
        case Q::FillIn:
            f.answers.fill = QStringLiteral("Network");
            break;
        case Q::TrueFalse:
            f.answers.tfTrue = true;
            break;
    }
    return f;
}

// fields is the question to check; text and title are the refusal expected, and both are nullptr
// when it must be accepted.
struct RefusalCase {
    const char* name;
    edit::QuestionFields fields;
    const char* text;  // nullptr: accepted
    const char* title;
};

// Lets googletest name each run by its case name.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

template <typename F>
edit::QuestionFields Changed(exam::QuestionType type, F change) {
    edit::QuestionFields f = Valid(type);
    change(f);
    return f;
}

// Expected refusal texts, shared by the rows that reach the same check.
const char* const kNoQuestion = "No question has been given for this question";
const char* const kNoExplanation = "No Explanation has been given for this question";
const char* const kNoFill = "No answer has been given for this question";
const char* const kNoAnswer = "No answer provided for this question";
const char* const kNotWritten = "Answer provided for this question does not have a choice written";
const char* const kNoTF = "No True or False answer selected";
const char* const kGap =
    "A blank choice is present in the middle of the question. Only choices at the end may be "
    "blank.";

// In the refusals, blank means spaces only: "   " as a question is refused while "\r\n" or "\t"
// pass; a Multi C answer counts only through options, so a tick in checks is no answer; and a gap
// is a blank choice with a written one after it.
std::vector<RefusalCase> Cases() {
    return {
        // The nine checks, in their order.
        {"1 blank question", Changed(Q::MultipleChoice, [](T& f) { f.question = "   "; }),
         kNoQuestion, "No Question"},
        {"1 before 2", Changed(Q::TrueFalse, [](T& f) { f.question = f.explanation = ""; }),
         kNoQuestion, "No Question"},
        {"2 blank explanation", Changed(Q::FillIn, [](T& f) { f.explanation = "  "; }),
         kNoExplanation, "No Explanation"},
        {"3 blank fill answer", Changed(Q::FillIn, [](T& f) { f.answers.fill = "   "; }), kNoFill,
         "No Answer"},
        {"4 no answer option", Changed(Q::MultipleChoice, [](T& f) { f.answers.options = {}; }),
         kNoAnswer, "No Answer"},
        {"4 a hidden tick is no answer",
         Changed(Q::MultipleChoice,
                 [](T& f) { f.answers.options = {}, f.answers.checks[0] = true; }),
         kNoAnswer, "No Answer"},
        {"5 answer on a blank choice",
         Changed(Q::MultipleChoice,
                 [](T& f) { f.answers.options = {}, f.answers.options[3] = true; }),
         kNotWritten, "Blank Choice"},
        {"6 nothing ticked", Changed(Q::MultipleAnswer, [](T& f) { f.answers.checks = {}; }),
         kNoAnswer, "No Answer"},
        {"7 tick on a blank choice",
         Changed(Q::MultipleAnswer, [](T& f) { f.answers.checks[3] = true; }), kNotWritten,
         "Blank Choice"},
        {"8 neither true nor false",
         Changed(Q::TrueFalse, [](T& f) { f.answers.tfFalse = f.answers.tfTrue = false; }), kNoTF,
         "True or False"},
        {"9 gap under Multi C", Changed(Q::MultipleChoice, [](T& f) { f.choices[3] = "late"; }),
         kGap, "Blank Choice"},
        {"9 gap under Multi A", Changed(Q::MultipleAnswer, [](T& f) { f.choices[1] = " "; }), kGap,
         "Blank Choice"},
        {"5 comes before 9",
         Changed(Q::MultipleChoice,
                 [](T& f) {
                     // Choice C stays blank and D is written, so both check 5 and check 9 fail;
                     // the refusal expected is check 5's.
                     f.choices[3] = "late", f.answers.options = {}, f.answers.options[2] = true;
                 }),
         kNotWritten, "Blank Choice"},
        // Accepted.
        {"valid Multi C", Valid(Q::MultipleChoice), nullptr, nullptr},
        {"valid Multi A", Valid(Q::MultipleAnswer), nullptr, nullptr},
        {"valid Fill Blank", Valid(Q::FillIn), nullptr, nullptr},
        {"valid T or F", Valid(Q::TrueFalse), nullptr, nullptr},
        {"line breaks are content",
         Changed(Q::TrueFalse, [](T& f) { f.question = "\r\n", f.explanation = "\t"; }), nullptr,
         nullptr},
        {"leading blanks are content", Changed(Q::FillIn, [](T& f) { f.answers.fill = "  x"; }),
         nullptr, nullptr},
        {"all five choices",
         Changed(Q::MultipleAnswer,
                 [](T& f) {
                     // Every slot is written, so there is no blank choice anywhere and no gap.
                     f.choices = {"a", "b", "c", "d", "e"};
                 }),
         nullptr, nullptr},
        {"hidden choices of Fill Blank are not examined",
         Changed(Q::FillIn, [](T& f) { f.choices[2] = "c", f.answers.options[4] = true; }), nullptr,
         nullptr},
        {"hidden choices of T or F are not examined",
         Changed(Q::TrueFalse, [](T& f) { f.choices[4] = "e"; }), nullptr, nullptr},
    };
}

// Each run takes one row of Cases().
class CheckQuestionTable : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CheckQuestionTable, RefusesWithTheFirstFailingCheck) {
    const RefusalCase& c = GetParam();
    const std::optional<edit::Refusal> r = edit::checkQuestion(c.fields);
    if (!c.text) {
        // The message is evaluated only on failure, when r holds a refusal.
        EXPECT_FALSE(r.has_value()) << r->title.toStdString();
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->text, QString::fromLatin1(c.text));
    EXPECT_EQ(r->title, QString::fromLatin1(c.title));
}

// Cases() runs once here, when the suite is set up.
INSTANTIATE_TEST_SUITE_P(Editor, CheckQuestionTable, ::testing::ValuesIn(Cases()));

// Multi C gives the letter of its one option, Multi A the letters of its ticks in order, Fill
// Blank the text as typed and True or False one letter.
TEST(BuildAnswerKey, FollowsTheTypeCode) {
    EXPECT_EQ(edit::buildAnswerKey(Valid(Q::MultipleChoice)), "B");
    EXPECT_EQ(edit::buildAnswerKey(Valid(Q::MultipleAnswer)), "AC");
    EXPECT_EQ(edit::buildAnswerKey(Changed(Q::FillIn, [](T& f) { f.answers.fill = "  Wash  "; })),
              "  Wash  ");
    EXPECT_EQ(edit::buildAnswerKey(Valid(Q::TrueFalse)), "T");
    EXPECT_EQ(edit::buildAnswerKey(Changed(
                  Q::TrueFalse, [](T& f) { f.answers.tfFalse = true, f.answers.tfTrue = false; })),
              "F");
    // Keys that never reach a store, as the checks refuse these first.
    EXPECT_EQ(edit::buildAnswerKey(Changed(
                  Q::TrueFalse, [](T& f) { f.answers.tfFalse = f.answers.tfTrue = false; })),
              "T");
    // With no option on, Multi C builds an empty key.
    EXPECT_EQ(
        edit::buildAnswerKey(Changed(Q::MultipleChoice, [](T& f) { f.answers.options = {}; })), "");
    // Only the controls of the named type count.
    EXPECT_EQ(
        edit::buildAnswerKey(Changed(Q::MultipleAnswer, [](T& f) { f.answers.options[4] = true; })),
        "AC");
}

// answerKey and fillAnswer are the exact bytes expected in the two answer fields, padding
// included.
struct KeyCase {
    const char* name;
    edit::QuestionFields fields;
    QByteArray answerKey;   // 5 bytes
    QByteArray fillAnswer;  // 100 bytes
};

// leftJustified pads with spaces to width and, with truncate set, cuts longer text, so
// "Washington" at width 5 gives "Washi".
QByteArray Padded(const char* s, int width) {
    QByteArray b(s);
    return b.leftJustified(width, ' ', true);
}

// Reads the field straight from the record's bytes at its offset and width, with no trimming, so
// the padding is compared too.
QByteArray Bytes(const exam::ExamRecord& r, exam::ExamField f) {
    return QByteArray(r.bytes().data() + placeOf(f).offset, placeOf(f).width);
}

// What the two answer fields of a stored question hold, byte for byte.
TEST(StoreQuestion, AnswerFieldsPerType) {
    // The key field takes the first five characters of the key and the fill field up to 100, so a
    // long fill answer is cut in both, and the choice letters of the other types appear in both.
    const std::vector<KeyCase> cases = {
        {"MC", Valid(Q::MultipleChoice), Padded("B", 5), Padded("B", 100)},
        {"MA",
         Changed(Q::MultipleAnswer,
                 [](T& f) {
                     // The brace list fills checks A and D and leaves the rest false; choice D is
                     // written so the tick falls on a written choice.
                     f.choices[3] = "d", f.answers.checks = {1, 0, 0, 1};
                 }),
         Padded("AD", 5), Padded("AD", 100)},
        {"MA all five",
         Changed(Q::MultipleAnswer,
                 [](T& f) {
                     f.choices = {"a", "b", "c", "d", "e"}, f.answers.checks = {1, 1, 1, 1, 1};
                 }),
         Padded("ABCDE", 5), Padded("ABCDE", 100)},
        {"FL", Changed(Q::FillIn, [](T& f) { f.answers.fill = "Washington"; }), Padded("Washi", 5),
         Padded("Washington", 100)},
        {"FL leading blanks", Changed(Q::FillIn, [](T& f) { f.answers.fill = "  abcdefg"; }),
         Padded("  abc", 5), Padded("  abcdefg", 100)},
        {"FL cut at 100", Changed(Q::FillIn, [](T& f) { f.answers.fill = QString(120, u'x'); }),
         Padded("xxxxx", 5), QByteArray(100, 'x')},
        {"TF true", Valid(Q::TrueFalse), Padded("T", 5), Padded("T", 100)},
        {"TF false",
         Changed(Q::TrueFalse, [](T& f) { f.answers.tfFalse = true, f.answers.tfTrue = false; }),
         Padded("F", 5), Padded("F", 100)},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        exam::ExamRecord r;
        // The key is built from the same fields, as a save would do.
        edit::storeQuestion(r, c.fields, edit::buildAnswerKey(c.fields), QStringLiteral("p.png"));
        EXPECT_EQ(Bytes(r, exam::ExamField::AnswerKey), c.answerKey);
        EXPECT_EQ(Bytes(r, exam::ExamField::FillAnswer), c.fillAnswer);
        // Compares the whole field to the type code, which holds only while the field is as wide
        // as the code.
        EXPECT_EQ(Bytes(r, exam::ExamField::QType), codeOf(*c.fields.qType).toLatin1());
    }
}

// Text is stored as given, line breaks and leading blanks kept, and cut to the field's width: 1000
// for the question, 255 for a choice; choices are written even for Fill Blank.
TEST(StoreQuestion, WritesEveryFieldUntrimmedAndCut) {
    edit::QuestionFields f = Valid(Q::FillIn);
    f.question = QStringLiteral("  two\r\nlines  ") + QString(1200, u'q');
    f.explanation = QStringLiteral(" why ");
    f.choices = {QStringLiteral("kept under FL"), {}, {}, {}, QString(300, u'e')};
    exam::ExamRecord r = exam::ExamRecord::blank();
    edit::storeQuestion(r, f, edit::buildAnswerKey(f), QStringLiteral("pics/a.png"));
    EXPECT_EQ(r.field(exam::ExamField::QText), f.question.left(1000));
    // Reading back trimmed drops the trailing blank only, so the leading one written is still
    // there.
    EXPECT_EQ(r.trimmed(exam::ExamField::Explanation), " why");
    EXPECT_EQ(r.trimmed(exam::ExamField::ChoiceA), "kept under FL");
    EXPECT_EQ(r.field(exam::ExamField::ChoiceE), QString(255, u'e'));
    EXPECT_EQ(r.trimmed(exam::ExamField::PictureFile), "pics/a.png");
}

// fieldsOfRecord reads text with trailing blanks dropped and turns the stored key back into answer
// controls.
TEST(FieldsOfRecord, ReadsTheAnswerControlsBackFromTheKey) {
    exam::ExamRecord r = MakeQuestion({.type = QStringLiteral("MA"),
                                       .text = QStringLiteral("  q  "),
                                       .key = QStringLiteral("C A"),
                                       .choices = {QStringLiteral("a"), {}, QStringLiteral("c")}});
    edit::QuestionFields f = edit::fieldsOfRecord(r);
    EXPECT_EQ(f.type, Q::MultipleAnswer);
    EXPECT_EQ(f.question, "  q");
    // The key "C A" ticks A and C; the blank between them sets nothing.
    EXPECT_EQ(f.answers.checks, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(edit::buildAnswerKey(f), "AC");  // stored as "C A", rebuilt in letter order

    r.setField(exam::ExamField::QType, QStringLiteral("MC"));
    r.setField(exam::ExamField::AnswerKey,
               QStringLiteral("xB"));  // only the first character counts
    f = edit::fieldsOfRecord(r);
    // The first character "x" is no letter from A to E, so every option stays off while the
    // choices are still read.
    EXPECT_EQ(f.answers.options, (std::array<bool, 5>{}));
    EXPECT_EQ(f.choices[2], "c");

    r.setField(exam::ExamField::QType, QStringLiteral("TF"));
    r.setField(exam::ExamField::AnswerKey, QStringLiteral("T"));
    f = edit::fieldsOfRecord(r);
    EXPECT_FALSE(f.answers.tfFalse);
    EXPECT_TRUE(f.answers.tfTrue);
    // Choices are not read for True or False, even though the record still holds "a" and "c".
    EXPECT_EQ(f.choices[0], "");  // choices stay empty for T or F
    r.setField(exam::ExamField::AnswerKey, QStringLiteral("t"));
    f = edit::fieldsOfRecord(r);
    // Lowercase "t" is not "T", so it reads back as False.
    EXPECT_TRUE(f.answers.tfFalse);
    EXPECT_FALSE(f.answers.tfTrue);

    r.setField(exam::ExamField::QType, QStringLiteral("FL"));
    r.setField(exam::ExamField::FillAnswer, QStringLiteral(" Paris  "));
    f = edit::fieldsOfRecord(r);
    // Fill Blank reads its answer from the fill field, keeping the leading blank and dropping the
    // trailing ones.
    EXPECT_EQ(f.answers.fill, " Paris");

    r.setField(exam::ExamField::QType, QStringLiteral("mc"));  // codes compare exactly
    f = edit::fieldsOfRecord(r);
    // An unknown code gives no type; the question is still read but the choices are not.
    EXPECT_EQ(f.type, std::nullopt);
    EXPECT_EQ(f.question, "  q");
    EXPECT_EQ(f.choices[0], "");
}

TEST(FieldsOfRecord, NeverWrittenRecordShowsEmpty) {
    // A default-constructed record, never set, reads back with no type and empty texts.
    const edit::QuestionFields f = edit::fieldsOfRecord(exam::ExamRecord());
    EXPECT_EQ(f.type, std::nullopt);
    EXPECT_TRUE(f.question.isEmpty());
    EXPECT_TRUE(f.explanation.isEmpty());
}

}  // namespace
