// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QStringList>

#include "../Fixtures.h"
#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/gift/Gift.h"

using namespace interchange;
using namespace fixtures;

namespace {

// The note given on the line where a second question seems to start; the expected notes put that
// line number in front of it.
const QString kRunOn = QStringLiteral(
    "A new question seems to start here without a blank line before it: it was read as part "
    "of the question above");

// Each Case gives GIFT source, the question lines expected from it, the notes and, for some cases,
// a skipped count.
class GiftRead : public ::testing::TestWithParam<Case> {};

TEST_P(GiftRead, MapsTheQuestion) {
    const Case& c = GetParam();
    // Questions are numbered by the source line they start on, blank lines included, so questions
    // split by one blank line sit two lines apart.
    const Parsed p = gift::read(c.source);
    EXPECT_EQ(Questions(p), Lines(c.questions));
    EXPECT_EQ(Notes(p.notes), Lines(c.notes));
    EXPECT_EQ(p.skipped, c.skipped);
}

// Weights decide the type. With no "=", the answers of positive weight are the right ones of an MA
// question, so 50, 50, -100 gives AB. A weight in a question that has an "=" is dropped with a
// note. A missing-word answer block in mid-text becomes "_____". The markers [markdown], [plain]
// and [moodle] are removed, but an unknown one such as [other] stays in the text. A line that runs
// on without a blank line is joined to the question above with CR LF, and an escaped \n in the
// text also becomes CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiftRead,
    ::testing::Values(
        Case{"MultipleChoice",
             "Who is buried in Grant's tomb?{~Grant ~Jefferson =no one}",
             {"1: MC|Who is buried in Grant's tomb?|Grant;Jefferson;no one|C|||"}},
        Case{"WeightsWithoutEqualsAreMultipleAnswer",
             "Pick two {\n ~%50%a\n ~%50%b\n ~%-100%c\n}",
             {"1: MA|Pick two|a;b;c|AB|||"}},
        Case{"PartialCreditInAOneAnswerQuestion",
             "Q {=a ~%50%b ~c}",
             {"1: MC|Q|a;b;c|A|||"},
             {"1: Partial credit dropped: only the right answer counts"}},
        Case{"ShortAnswer", "Capital of France? {=Paris}", {"1: FL|Capital of France?||Paris|||"}},
        Case{"ShortAnswerKeepsTheFirstFullCreditAnswer",
             "Capital? {=%50%Pari =Paris =paris}",
             {"1: FL|Capital?||Paris|||"},
             {"1: Only the first right answer is kept; also accepted were: Pari, paris"}},
        Case{"TrueFalseInEverySpelling",
             "A {T}\n\nB {TRUE}\n\nC {F}\n\nD{FALSE}",
             {"1: TF|A||T|||", "3: TF|B||T|||", "5: TF|C||F|||", "7: TF|D||F|||"}},
        Case{"TrueFalseFeedback",
             "Sky is green {FALSE#It is not.#Right, it is blue.}",
             {"1: TF|Sky is green||F||Right, it is blue.|"},
             {"1: Answer feedback dropped"}},
        Case{"AnswerFeedbackDroppedButTheRightOneKept",
             "Q {=a#Yes, a. ~b#No.}",
             {"1: MC|Q|a;b|A||Yes, a.|"},
             {"1: Answer feedback dropped"}},
        Case{"GeneralFeedbackIsTheExplanation",
             "Q {=a ~b ####Because a.}",
             {"1: MC|Q|a;b|A|Because a.||"}},
        Case{"Escapes",
             "1\\=1\\: \\{x\\} \\~y \\#z back\\\\slash\\nnext {=yes\\=no\\~ ~n\\#o}",
             {"1: MC|1=1: {x} ~y #z back\\slash\r\nnext|yes=no~;n#o|A|||"}},
        Case{"CommentsAndCategoriesAreSilent",
             "// a comment\n$CATEGORY: $course$/Top\n\n// another\nQ {=a ~b}\n// trailing",
             {"5: MC|Q|a;b|A|||"}},
        Case{"TitleIsNotKept", "::T1::Q? {=a ~b}", {"1: MC|Q?|a;b|A|||"}},
        Case{"HtmlBecomesPlainText",
             "[html]<p>A &amp; B</p>{=<b>x</b> ~y ####<i>Why</i> &lt;3}",
             {"1: MC|A & B|x;y|A|Why <3||"},
             {"1: HTML was turned into plain text"}},
        Case{"OtherMarkersKeepTheText",
             "[markdown]*Q*{=a ~b}\n\n[plain]P {T}\n\n[moodle]M {F}\n\n[other]O {T}",
             {"1: MC|*Q*|a;b|A|||", "3: TF|P||T|||", "5: TF|M||F|||", "7: TF|[other]O||T|||"}},
        Case{"MissingWord",
             "Grant is {~buried =entombed ~living} in Grant's tomb.",
             {"1: MC|Grant is _____ in Grant's tomb.|buried;entombed;living|B|||"}},
        Case{"ByteOrderMarkAndCrLf",
             "\xEF\xBB\xBFQ1 {T}\r\n\r\nQ2\r\nsecond line {F}\r\n",
             {"1: TF|Q1||T|||", "3: TF|Q2\r\nsecond line||F|||"}},
        Case{"CarriageReturnsAlone", "Q1 {T}\r\rQ2 {F}\r", {"1: TF|Q1||T|||", "3: TF|Q2||F|||"}},
        Case{"PictureLine",
             "// question: 1\n// picture: map.png\nWhere? {=here ~there}",
             {"3: MC|Where?|here;there|A|||map.png"}},
        Case{"SkippedKinds",
             "Essay {}\n\nJust a description\n\nNumber? {#3:1}\n\nMatch {=a -> b =c -> d}",
             {},
             {"1: Skipped: essay questions are not supported",
              "3: Skipped: a description, not a question",
              "5: Skipped: numerical questions are not supported",
              "7: Skipped: matching questions are not supported"},
             4},
        Case{"MoreThanFiveAnswers",
             "Q {=a ~b ~c ~d ~e ~f}\n\nR {=a ~b ~c ~d ~e}",
             {"3: MC|R|a;b;c;d;e|A|||"},
             {"1: Skipped: more than five answers"},
             1},
        Case{"BrokenAnswerBlocksAndOneAnswerChoices",
             "Q {=a ~b\n\nR }{\n\nS {~a}\n\nT {=a =b ~c}",
             {},
             {"1: Skipped: the answers' braces { } do not match",
              "3: Skipped: the answers' braces { } do not match",
              "5: Skipped: a multiple-choice question needs two answers or more",
              "7: Skipped: more than one right answer in a one-answer question"},
             4},
        // Read as Moodle reads them, with a note on the line that looks like
        // the start of the next question.
        Case{"QuestionsWithoutABlankLineBetween",
             "Q1 {=a ~b}\nQ2 {=c ~d}\n\n::T3::Q3 {T}\n// comment\n::T4::Q4\n{F}\n\nQ5 "
             "{\n=e\n~f\n}\nQ6\n{T}",
             {"1: MC|Q1 \r\nQ2 {=c ~d}|a;b|A|||", "4: TF|Q3 \r\n::T4::Q4\r\n{F}||T|||",
              "9: MC|Q5 \r\nQ6\r\n{T}|e;f|A|||"},
             {"2: " + kRunOn, "6: " + kRunOn, "14: " + kRunOn}},
        Case{"QuestionsOverSeveralLinesAreNoRunOn",
             "Which of these\nare fruits? {\n~%50%apple\n~%50%pear\n~%-100%stone\n}\n\n"
             "Grant is {~buried =entombed ~living}\nin Grant's tomb.\n\n"
             "::T::A title\n{T}\n\nEscaped \\{x\\} {=a ~b}\nthen \\{y\\}",
             {"1: MA|Which of these\r\nare fruits?|apple;pear;stone|AB|||",
              "8: MC|Grant is _____\r\nin Grant's tomb.|buried;entombed;living|B|||",
              "11: TF|A title||T|||", "14: MC|Escaped {x} _____\r\nthen {y}|a;b|A|||"}},
        Case{"WeightsThatAreNoNumbersAreText",
             "Q {~%abc%x ~%50%y ~%50%z}\n\nR {\n=right\n~%%wrong\n}\n\nCapital? {=%x%Paris}",
             {"1: MA|Q|%abc%x;y;z|BC|||", "3: MC|R|right;%%wrong|A|||",
              "8: FL|Capital?||%x%Paris|||"},
             {"1: The weight %abc% is not a number: it was read as answer text",
              "5: The weight %% is not a number: it was read as answer text",
              "8: The weight %x% is not a number: it was read as answer text"}},
        Case{"ShortAnswerWithoutFullCredit",
             "Q {=%50%a}",
             {},
             {"1: Skipped: no answer has full credit"},
             1}),
    CaseName);

TEST(GiftRead, AChoiceQuestionWithoutARightAnswerFailsTheEditorsCheck) {
    const Imported out = importBank(gift::read("Q {~a ~b}\n\nR {~%0%a ~%-50%b}"));
    EXPECT_EQ(out.imported, 0);
    EXPECT_EQ(Notes(out.notes), Lines({"1: Skipped: No answer provided for this question",
                                       "3: Skipped: No answer provided for this question"}));
}

// Each short or broken input is read and then imported. The only check is on the counts.
TEST(GiftRead, MalformedInputGivesNotesNotFailures) {
    for (const QByteArray& s :
         {QByteArray("{"), QByteArray("}"), QByteArray("::"), QByteArray("::a"), QByteArray("{#}"),
          QByteArray("{=}"), QByteArray("{~}"), QByteArray("{T#"), QByteArray("[html"),
          QByteArray("\\"), QByteArray("\xFF\xFE{=a ~b}"), QByteArray("{%%}"),
          QByteArray("####{}")}) {
        const Parsed p = gift::read(s);
        const Imported out = importBank(p);
        // Imported plus skipped after import must equal the parsed questions plus those skipped
        // while reading, so no question is lost between the two steps.
        EXPECT_EQ(out.imported + out.skipped, static_cast<int>(p.questions.size()) + p.skipped);
    }
}

// Covers each type and the characters GIFT treats specially: braces, a leading "//", a leading
// bracket and text that looks like a weight.
TEST(GiftWrite, WritesEveryTypeAsMoodleReadsIt) {
    edit::QuestionFields mc;
    mc.type = exam::QuestionType::MultipleChoice;
    mc.question = "Which?";
    // "%5% d" looks like a weight, so the writer puts an explicit %0% in front of it. The right
    // choice "b, c" comes out as "=b, c" with its comma as is.
    mc.choices = {"a", "b, c", "%5% d"};
    mc.answers.options[1] = true;
    // The CR LF in the explanation is written as \n, and the explanation follows "####".
    mc.explanation = "Because.\r\nTwo lines";
    edit::QuestionFields ma;
    ma.type = exam::QuestionType::MultipleAnswer;
    ma.question = "Pick";
    ma.choices = {"x", "y", "z"};
    // The two checked choices are written with %50% each, and the unchecked y with %-100%.
    ma.answers.checks = {true, false, true};
    ma.explanation = "E";
    edit::QuestionFields fl;
    fl.type = exam::QuestionType::FillIn;
    // The FL question starts with "//"; in the output it alone gets a title, ::Question 3::, in
    // front of its text.
    fl.question = "// Capital?";
    fl.answers.fill = "Paris";
    // "[x] E" starts with a bracket and is written behind a [moodle] marker.
    fl.explanation = "[x] E";
    edit::QuestionFields tf;
    tf.type = exam::QuestionType::TrueFalse;
    // Braces in the question text are escaped with a backslash, and a false TF answer is written
    // FALSE.
    tf.question = "Sky {green}?";
    tf.answers.tfFalse = true;
    // one has a single choice, which GIFT cannot take. As record 6 it gets the second note.
    edit::QuestionFields one = mc;
    one.choices = {"only"};
    one.answers.options = {true};

    // Each written question is preceded by a "// question:" comment with its record number, and a
    // picture by a "// picture:" line. The answers follow one per line, indented with a tab.
    const Exported out = gift::write({Record(mc, "map.png"), Record(ma), Record(fl), Record(tf),
                                      exam::ExamRecord::blank(), Record(one)},
                                     {});
    EXPECT_EQ(QString::fromUtf8(out.bytes),
              "// question: 1\n// picture: map.png\nWhich?{\n\t~a\n\t=b, c\n\t~%0%%5% d\n"
              "\t####Because.\\nTwo lines\n}\n\n"
              "// question: 2\nPick{\n\t~%50%x\n\t~%-100%y\n\t~%50%z\n\t####E\n}\n\n"
              "// question: 3\n::Question 3::// Capital?{\n\t=Paris\n\t####[moodle][x] E\n}\n\n"
              "// question: 4\nSky \\{green\\}?{\n\tFALSE\n}\n\n");
    EXPECT_EQ(out.written, 4);
    // The blank record and the one-choice record make the two skips, so written and skipped
    // together account for all six records.
    EXPECT_EQ(out.skipped, 2);
    EXPECT_EQ(Notes(out.notes),
              Lines({"5: Skipped: the type \"\" is not one of MC, MA, FL and TF",
                     "6: Skipped: GIFT needs two choices or more, written from A on, and a "
                     "right one among them"}));
}

}  // namespace
