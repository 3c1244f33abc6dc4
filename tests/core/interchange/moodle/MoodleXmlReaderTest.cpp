// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

#include "Notes.h"
#include "core/edit/QuestionCheck.h"
#include "core/exam/AnswerCoding.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/moodle/MoodleXml.h"

namespace {

using interchange::Parsed;
namespace moodle = interchange::moodle;

QByteArray Quiz(const QByteArray& questions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

// One question's mapping: what it becomes, or the note it is skipped with.
struct ReadCase {
    const char* name;
    // Only question elements; Quiz wraps them into a whole file.
    const char* xml;
    const char* qType;     // nullptr: no question comes of it
    const char* question;  // the plain question text
    const char* key;       // the answer key the editor builds from the fields
    const char* note;      // the one note expected (a part of it), nullptr: none
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class MoodleXmlMapping : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MoodleXmlMapping, MapsEachRuleAndNotesWhatChanges) {
    const ReadCase& c = GetParam();
    const Parsed p = moodle::read(Quiz(c.xml));
    if (c.note) {
        // On failure the message lists every note, to show what came instead.
        ASSERT_EQ(p.notes.size(), 1u) << NotesOf(p.notes).toStdString();
        // Only a part of the note is matched, so the rest of its wording is not fixed by these
        // cases.
        EXPECT_TRUE(p.notes[0].text.contains(QString::fromUtf8(c.note)))
            << NotesOf(p.notes).toStdString();
        EXPECT_EQ(p.notes[0].where, 3);
    } else {
        // With no note expected, any note fails the case.
        EXPECT_TRUE(p.notes.empty()) << NotesOf(p.notes).toStdString();
    }
    // With no question expected, the skipped count is 1 where a note explains the skip. It is 0
    // for a category, which is neither kept nor noted.
    if (!c.qType) {
        EXPECT_TRUE(p.questions.empty());
        EXPECT_EQ(p.skipped, c.note ? 1 : 0);
        return;
    }
    // Exactly one question must come out, and it must not also be counted as skipped.
    ASSERT_EQ(p.questions.size(), 1u);
    EXPECT_EQ(p.skipped, 0);
    const edit::QuestionFields& f = p.questions[0].fields;
    // The expected type is given as a code and mapped with questionTypeFromCode. The next line
    // makes sure the mapping produced a type, so a mistyped code cannot pass by comparing two
    // empty values.
    EXPECT_EQ(f.qType, exam::questionTypeFromCode(QString::fromUtf8(c.qType)));
    EXPECT_NE(f.qType, std::nullopt);
    // The reader must set type and qType to the same type.
    EXPECT_EQ(f.type, f.qType);
    // The expected text is the plain text left once the text format has been handled.
    EXPECT_EQ(f.question, QString::fromUtf8(c.question));
    // The key is built from the fields by buildAnswerKey, so this checks the choice positions and
    // right flags that the reader set.
    EXPECT_EQ(edit::buildAnswerKey(f), QString::fromUtf8(c.key));
    EXPECT_EQ(p.questions[0].line, 3);
}

// Builds a multichoice question whose text is Pick. single is either empty or a whole <single>
// element, and answers is a run of A(...) pieces. The pieces are joined by string-literal
// concatenation, so every argument must be a literal.
#define MC(single, answers)                                                               \
    "<question type=\"multichoice\"><name><text>n</text></name>\n"                        \
    "<questiontext format=\"plain_text\"><text>Pick</text></questiontext>" single answers \
    "</question>\n"
// One answer, with its fraction given as percent text.
#define A(fraction, text) "<answer fraction=\"" fraction "\"><text>" text "</text></answer>"

// In BlankAnswersAreNotChoices the blank answers " " and "" are dropped, so seven answers leave
// five choices and the 100% answer b is second, B. An MA's right answers are those above 0%, so
// 50, -100, 50, 0 gives AC. A short answer keeps its first 100% answer, trimmed, and names the
// others in its note. True/false answers not named true and false are taken in order as true then
// false, so 100% on the second gives F. With no format the text is read as HTML: a br tag becomes
// a line break and is not noted.
INSTANTIATE_TEST_SUITE_P(
    Rules, MoodleXmlMapping,
    ::testing::Values(
        ReadCase{"OneRightIsMC", MC("<single>true</single>", A("0", "a") A("100", "b") A("0", "c")),
                 "MC", "Pick", "B", nullptr},
        ReadCase{"SingleIsTrueWhenLeftOut", MC("", A("100", "a") A("0", "b")), "MC", "Pick", "A",
                 nullptr},
        ReadCase{"PartialCreditDropped",
                 MC("<single>true</single>", A("50", "a") A("100", "b") A("0", "c")), "MC", "Pick",
                 "B", "Partial credit was dropped"},
        ReadCase{"NoAnswerAt100", MC("<single>true</single>", A("90", "a") A("10", "b")), nullptr,
                 nullptr, nullptr, "no answer is worth 100%"},
        ReadCase{"TwoAnswersAt100", MC("<single>true</single>", A("100", "a") A("100", "b")),
                 nullptr, nullptr, nullptr, "2 answers are worth 100%"},
        ReadCase{"NotSingleIsMA",
                 MC("<single>false</single>", A("50", "a") A("-100", "b") A("50", "c") A("0", "d")),
                 "MA", "Pick", "AC", nullptr},
        ReadCase{"ZeroIsFalseToo", MC("<single>0</single>", A("100", "a") A("0", "b")), "MA",
                 "Pick", "A", nullptr},
        ReadCase{"MAWithNoRightAnswer", MC("<single>false</single>", A("0", "a") A("-50", "b")),
                 nullptr, nullptr, nullptr, "no answer is worth more than 0%"},
        ReadCase{"SixAnswers",
                 MC("", A("100", "a") A("0", "b") A("0", "c") A("0", "d") A("0", "e") A("0", "f")),
                 nullptr, nullptr, nullptr, "6 answers, more than five"},
        ReadCase{"BlankAnswersAreNotChoices",
                 MC("", A("0", "a") A("0", " ") A("100", "b") A("0", "") A("0", "c") A("0", "d")
                            A("0", "e")),
                 "MC", "Pick", "B", nullptr},
        ReadCase{"ShortAnswerIsFL",
                 "<question type=\"shortanswer\">\n<questiontext format=\"html\"><text>"
                 "Capital of France?</text></questiontext>"
                 "<answer fraction=\"50\"><text>Lutetia</text></answer>"
                 "<answer fraction=\"100\"><text> Paris </text></answer>"
                 "<answer fraction=\"100\"><text>paris</text></answer></question>\n",
                 "FL", "Capital of France?", "Paris", "Other answers were dropped: Lutetia, paris"},
        ReadCase{"ShortAnswerStarsAreWildcards",
                 "<question type=\"shortanswer\">\n<questiontext><text>Q</text></questiontext>"
                 "<answer fraction=\"100\"><text>2\\*3=6*</text></answer></question>\n",
                 "FL", "Q", "2*3=6*", "wildcard * is matched as a star"},
        ReadCase{"ShortAnswerWithNoAnswerAt100",
                 "<question type=\"shortanswer\">\n<questiontext><text>Q</text></questiontext>"
                 "<answer fraction=\"90\"><text>x</text></answer></question>\n",
                 nullptr, nullptr, nullptr, "no answer is worth 100%"},
        ReadCase{"TrueIsRight",
                 "<question type=\"truefalse\">\n<questiontext><text>Sky is blue</text>"
                 "</questiontext><answer fraction=\"100\"><text>true</text></answer>"
                 "<answer fraction=\"0\"><text>false</text></answer></question>\n",
                 "TF", "Sky is blue", "T", nullptr},
        ReadCase{"FalseIsRightInAnyOrder",
                 "<question type=\"truefalse\">\n<questiontext><text>Q</text></questiontext>"
                 "<answer fraction=\"100\"><text>false</text></answer>"
                 "<answer fraction=\"0\"><text>true</text></answer></question>\n",
                 "TF", "Q", "F", nullptr},
        ReadCase{"OldTrueFalseNamesReadInOrder",
                 "<question type=\"truefalse\">\n<questiontext><text>Q</text></questiontext>"
                 "<answer fraction=\"0\"><text>Wahr</text></answer>"
                 "<answer fraction=\"100\"><text>Falsch</text></answer></question>\n",
                 "TF", "Q", "F", "not named true and false"},
        ReadCase{"TrueFalseWithNoAnswers",
                 "<question type=\"truefalse\">\n<questiontext><text>Q</text></questiontext>"
                 "</question>\n",
                 nullptr, nullptr, nullptr, "has no answers"},
        ReadCase{"Essay",
                 "<question type=\"essay\">\n<questiontext><text>Q</text></questiontext>"
                 "</question>\n",
                 nullptr, nullptr, nullptr, "Skipped: a question of type \"essay\""},
        ReadCase{"Numerical", "<question type=\"numerical\">\n</question>\n", nullptr, nullptr,
                 nullptr, "Skipped: a question of type \"numerical\""},
        ReadCase{"Matching", "<question type=\"matching\">\n</question>\n", nullptr, nullptr,
                 nullptr, "Skipped: a question of type \"matching\""},
        ReadCase{"Description", "<question type=\"description\">\n</question>\n", nullptr, nullptr,
                 nullptr, "Skipped: a question of type \"description\""},
        ReadCase{"Cloze", "<question type=\"cloze\">\n</question>\n", nullptr, nullptr, nullptr,
                 "Skipped: a question of type \"cloze\""},
        ReadCase{"NoType", "<question>\n</question>\n", nullptr, nullptr, nullptr, "has no type"},
        ReadCase{"CategoryIsSilent",
                 "<question type=\"category\">\n<category><text>$course$/Top</text></category>"
                 "</question>\n",
                 nullptr, nullptr, nullptr, nullptr},
        // Text formats: each becomes the plain text it shows; only HTML
        // markup that plain text cannot keep is noted.
        ReadCase{"HtmlTextIsNoted",
                 "<question type=\"truefalse\">\n<questiontext format=\"html\"><text><![CDATA["
                 "<p>Is <b>2&lt;3</b>?</p>]]></text></questiontext>"
                 "<answer fraction=\"100\"><text>true</text></answer></question>\n",
                 "TF", "Is 2<3?", "T", "HTML was turned into plain text"},
        ReadCase{"HtmlIsTheDefault",
                 "<question type=\"truefalse\">\n<questiontext><text>a&lt;br&gt;b &amp;amp;  c"
                 "</text></questiontext><answer fraction=\"100\"><text>true</text></answer>"
                 "</question>\n",
                 "TF", "a\r\nb & c", "T", nullptr},
        ReadCase{"AutoFormatBreaksLines",
                 "<question type=\"truefalse\">\n<questiontext format=\"moodle_auto_format\">"
                 "<text>one\ntwo &amp;lt;3</text></questiontext>"
                 "<answer fraction=\"100\"><text>true</text></answer></question>\n",
                 "TF", "one\r\ntwo <3", "T", nullptr},
        ReadCase{"MarkdownBreaksLines",
                 "<question type=\"truefalse\">\n<questiontext format=\"markdown\">"
                 "<text>one\ntwo</text></questiontext>"
                 "<answer fraction=\"100\"><text>true</text></answer></question>\n",
                 "TF", "one\r\ntwo", "T", nullptr},
        ReadCase{"PlainTextIsAsWritten",
                 "<question type=\"truefalse\">\n<questiontext format=\"plain_text\">"
                 "<text>\n  a &lt;b&gt;  &amp;amp;\n c&#13;\nd  \n</text></questiontext>"
                 "<answer fraction=\"100\"><text>true</text></answer></question>\n",
                 "TF", "a <b>  &amp;\r\n c\r\nd", "T", nullptr},
        ReadCase{"UnescapedMarkupInText",
                 "<question type=\"truefalse\">\n<questiontext format=\"html\">"
                 "<text>Is <b>this</b> true?</text></questiontext>"
                 "<answer fraction=\"100\"><text>true</text></answer></question>\n",
                 "TF", "Is this true?", "T", "HTML was turned into plain text"}));

TEST(MoodleXmlReader, TakesExplanationChoicesAndTheRightAnswersFeedback) {
    const Parsed p = moodle::read(Quiz(R"(<question type="multichoice">
  <questiontext format="plain_text"><text>Pick &lt;one&gt;</text></questiontext>
  <generalfeedback><text>Because &lt;b&gt;B&lt;/b&gt;</text></generalfeedback>
  <answer fraction="0" format="html"><text><![CDATA[<p>A&amp;1</p>]]></text>
    <feedback><text>No</text></feedback></answer>
  <answer fraction="100"><text>B</text><feedback format="html"><text>&lt;i&gt;Yes&lt;/i&gt;</text></feedback></answer>
</question>
<question type="multichoice">
  <questiontext format="html"><text>Pick two</text></questiontext>
  <single>false</single>
  <answer fraction="50"><text>a</text><feedback><text>one</text></feedback></answer>
  <answer fraction="50"><text>b</text><feedback><text>two</text></feedback></answer>
</question>
<question type="truefalse">
  <questiontext><text>T?</text></questiontext>
  <answer fraction="0"><text>true</text><feedback><text>no</text></feedback></answer>
  <answer fraction="100"><text>false</text><feedback><text>right, false</text></feedback></answer>
</question>
<question type="shortanswer">
  <questiontext><text>S?</text></questiontext>
  <answer fraction="100"><text>x</text><feedback><text>yes, x</text></feedback></answer>
</question>
)"));
    // One question of each supported kind is read.
    ASSERT_EQ(p.questions.size(), 4u);
    const interchange::Question& mc = p.questions[0];
    EXPECT_EQ(mc.fields.question, QStringLiteral("Pick <one>"));
    // The general feedback inherits the question text's format.
    EXPECT_EQ(mc.fields.explanation, QStringLiteral("Because <b>B</b>"));
    // An HTML answer becomes its text: <p>A&amp;1</p> gives A&1.
    EXPECT_EQ(mc.fields.choices[0], QStringLiteral("A&1"));
    EXPECT_EQ(mc.fields.choices[1], QStringLiteral("B"));
    // There are only two answers, so the third choice slot stays empty.
    EXPECT_EQ(mc.fields.choices[2], QString());
    // The right answer's HTML feedback <i>Yes</i> is reduced to its text, while the wrong answer's
    // feedback No is dropped and noted.
    EXPECT_EQ(mc.rightFeedback, QStringLiteral("Yes"));
    // In the MA question both 50% answers are right, so their two feedbacks are joined with CR LF.
    EXPECT_EQ(p.questions[1].rightFeedback, QStringLiteral("one\r\ntwo"));
    // For true/false, the feedback of the 100% answer, false, is kept.
    EXPECT_EQ(p.questions[2].rightFeedback, QStringLiteral("right, false"));
    EXPECT_EQ(p.questions[3].rightFeedback, QStringLiteral("yes, x"));
    // The short answer's only 100% answer becomes the fill text.
    EXPECT_EQ(p.questions[3].fields.answers.fill, QStringLiteral("x"));
    EXPECT_EQ(NotesOf(p.notes).toStdString(),
              "3: Feedback on the wrong answers was dropped\n"
              "3: HTML was turned into plain text");
}

// Reads a sample bank from the source tree; QUANDREL_SOURCE_DIR has to be defined when this
// compiles for the path to be built.
TEST(MoodleXmlReader, ReadsABankWrittenFromMoodlesDescription) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR
                              "/tests/core/interchange/moodle/fixtures/moodle_sample.xml"));
    // Without the file the test stops here instead of reading empty bytes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // read gets the file's raw bytes, including its own declaration.
    const Parsed p = moodle::read(file.readAll());
    // Only four of the file's questions are kept; the rest are skipped, as the notes below list.
    ASSERT_EQ(p.questions.size(), 4u);

    const interchange::Question& mc = p.questions[0];
    // line is where the question's start tag sits in the file.
    EXPECT_EQ(mc.line, 18);
    EXPECT_EQ(mc.fields.qType, exam::QuestionType::MultipleChoice);
    EXPECT_EQ(mc.fields.question, QStringLiteral("What is the capital of Italy?"));
    // Three answers fill A to C, and the last two choice slots stay empty.
    EXPECT_EQ(
        mc.fields.choices,
        (std::array<QString, 5>{
            QStringLiteral("Rome"), QStringLiteral("Milan"), QStringLiteral("Naples"), {}, {}}));
    EXPECT_EQ(edit::buildAnswerKey(mc.fields), QStringLiteral("A"));
    EXPECT_EQ(mc.fields.explanation, QStringLiteral("Rome has been the capital since 1871."));
    EXPECT_EQ(mc.rightFeedback, QStringLiteral("Well done."));

    const interchange::Question& ma = p.questions[1];
    EXPECT_EQ(ma.line, 62);
    EXPECT_EQ(ma.fields.qType, exam::QuestionType::MultipleAnswer);
    EXPECT_EQ(ma.fields.question,
              QStringLiteral("Which of these rivers flow through Germany?\r\nPick every one."));
    EXPECT_EQ(edit::buildAnswerKey(ma.fields), QStringLiteral("AC"));
    EXPECT_EQ(ma.fields.explanation, QString());
    EXPECT_EQ(ma.rightFeedback, QStringLiteral("The Danube rises in the Black Forest."));

    const interchange::Question& tf = p.questions[2];
    EXPECT_EQ(tf.line, 88);
    EXPECT_EQ(edit::buildAnswerKey(tf.fields), QStringLiteral("T"));
    EXPECT_EQ(tf.rightFeedback, QStringLiteral("Correct: 8849 m."));

    const interchange::Question& fl = p.questions[3];
    EXPECT_EQ(fl.line, 108);
    EXPECT_EQ(fl.fields.qType, exam::QuestionType::FillIn);
    EXPECT_EQ(fl.fields.answers.fill, QStringLiteral("The Nile"));
    EXPECT_EQ(fl.rightFeedback, QStringLiteral("Right."));

    // The six skips match the six Skipped notes below; the HTML note and the dropped-answers note
    // are not skips.
    EXPECT_EQ(p.skipped, 6);
    EXPECT_EQ(NotesOf(p.notes).toStdString(),
              "18: HTML was turned into plain text\n"
              "108: Other answers were dropped: Nile, Amazon\n"
              "129: Skipped: a question of type \"essay\"; only multichoice, truefalse and "
              "shortanswer questions can be imported\n"
              "138: Skipped: a question of type \"numerical\"; only multichoice, truefalse and "
              "shortanswer questions can be imported\n"
              "150: Skipped: a question of type \"matching\"; only multichoice, truefalse and "
              "shortanswer questions can be imported\n"
              "170: Skipped: a question of type \"description\"; only multichoice, truefalse and "
              "shortanswer questions can be imported\n"
              "178: Skipped: a question of type \"cloze\"; only multichoice, truefalse and "
              "shortanswer questions can be imported\n"
              "186: Skipped: 6 answers, more than five");
}

TEST(MoodleXmlReader, GivesEachQuestionItsSourceLine) {
    const QByteArray xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<quiz>\r\n"
        "<!-- question: 1 -->\r\n"
        "  <question type=\"category\"><category><text>t</text></category>"
        "</question>\r\n"
        "  <question type=\"truefalse\">\r\n"
        "    <questiontext><text>One</text></questiontext>\r\n"
        "    <answer fraction=\"100\"><text>true</text></answer>\r\n"
        "  </question>\r\n"
        "\r\n"
        "  <question\r\n type=\"essay\"></question>\r\n"
        "  <question type=\"truefalse\"><questiontext><text>Two</text>"
        "</questiontext><answer fraction=\"0\"><text>true</text></answer>"
        "</question>\r\n"
        "</quiz>\r\n";
    const Parsed p = moodle::read(xml);
    ASSERT_EQ(p.questions.size(), 2u);
    EXPECT_EQ(p.questions[0].line, 5);
    EXPECT_EQ(p.questions[0].fields.question, QStringLiteral("One"));
    EXPECT_EQ(p.questions[1].line, 12);
    // Its only answer, true, is worth 0%, so the key is F.
    EXPECT_EQ(edit::buildAnswerKey(p.questions[1].fields), QStringLiteral("F"));
    // The only note is the essay skip; the category adds none.
    ASSERT_EQ(p.notes.size(), 1u);
    EXPECT_EQ(p.notes[0].where, 10);  // where the start tag starts
}

// Broken files: the questions read before the fault stay, the fault is a
// note with its line, and reading always ends.
struct BrokenCase {
    const char* name;
    QByteArray xml;
    // How many questions read before the fault are kept.
    std::size_t questions;
    // The line the last note must point at.
    int line;
    // A part of the last note's text.
    const char* note;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class MoodleXmlBroken : public ::testing::TestWithParam<BrokenCase> {};

// Only the last note is checked, so notes on questions read before the fault are allowed.
TEST_P(MoodleXmlBroken, KeepsWhatCameBeforeAndNotesTheFault) {
    const BrokenCase& c = GetParam();
    const Parsed p = moodle::read(c.xml);
    EXPECT_EQ(p.questions.size(), c.questions);
    ASSERT_FALSE(p.notes.empty());
    EXPECT_EQ(p.notes.back().where, c.line) << NotesOf(p.notes).toStdString();
    EXPECT_TRUE(p.notes.back().text.contains(QString::fromUtf8(c.note)))
        << NotesOf(p.notes).toStdString();
}

// One complete true/false question on one line, so each kGood adds one line and one question.
const QByteArray kGood =
    "<question type=\"truefalse\"><questiontext><text>Q</text></questiontext>"
    "<answer fraction=\"100\"><text>true</text></answer></question>\n";

INSTANTIATE_TEST_SUITE_P(
    Files, MoodleXmlBroken,
    ::testing::Values(
        BrokenCase{"Empty", "", 0, 1, "not well-formed"},
        BrokenCase{"NotXml", "Question one?\n{=yes ~no}\n", 0, 1, "not well-formed"},
        BrokenCase{"CutOff", "<quiz>\n" + kGood + kGood + "<question type=\"truefalse\">\n<quest",
                   2, 5, "not well-formed"},
        BrokenCase{"MismatchedTag", "<quiz>\n" + kGood + "<question>\n<name></text>\n</quiz>", 1, 4,
                   "not well-formed"},
        BrokenCase{"UnknownEntity", "<quiz>\n" + kGood + kGood + kGood + "<question>&nbsp;", 3, 5,
                   "not well-formed"},
        BrokenCase{"NoQuiz", "<?xml version=\"1.0\"?>\n<questions>" + kGood + "</questions>", 0, 2,
                   "starts with <questions>, not <quiz>"},
        BrokenCase{"EntityBomb",
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY a \"aaaaaaaaaaaaaaaa\">\n"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                   "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                   "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                   "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n]>\n"
                   "<quiz>\n" +
                       kGood + "<question type=\"truefalse\"><questiontext><text>&f;</text>",
                   1, 12, "not well-formed"}));

// Nests 20000 <x> elements inside the question text. Reading must still end and keep the question.
TEST(MoodleXmlReader, DeepNestingEndsWell) {
    QByteArray xml = "<quiz><question type=\"truefalse\"><questiontext><text>Q</text>";
    for (int i = 0; i < 20000; ++i) xml += "<x>";
    for (int i = 0; i < 20000; ++i) xml += "</x>";
    xml += "</questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    const Parsed p = moodle::read(xml);
    ASSERT_EQ(p.questions.size(), 1u);
    // The nested elements add no text, so only Q remains.
    EXPECT_EQ(p.questions[0].fields.question, QStringLiteral("Q"));
}

// A small PNG, as base64 the way Moodle writes it.
const QByteArray kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// The text refers to two files. The first img is a PDF, so the picture is the second, map%201.png,
// which matches the file named "map 1.png".
TEST(MoodleXmlReader, TakesTheQuestionTextsFirstEmbeddedPicture) {
    // The picture's base64 is split over several lines and must still decode to kPng.
    const Parsed p = moodle::read(Quiz(
        "<question type=\"truefalse\">\n<questiontext format=\"html\"><text><![CDATA[See "
        "<img src=\"@@PLUGINFILE@@/notes.pdf\"><img src=\"@@PLUGINFILE@@/map%201.png\">]]></text>"
        "<file name=\"notes.pdf\" path=\"/\" encoding=\"base64\">JVBERi0=</file>"
        "<file name=\"map 1.png\" path=\"/\" encoding=\"base64\">\n" +
        kPng.left(40) + "\n" + kPng.mid(40) +
        "\n</file>"
        "<file name=\"second.png\" path=\"/\" encoding=\"base64\">" +
        kPng +
        "</file></questiontext>"
        "<generalfeedback><text>x</text><file name=\"fb.png\" encoding=\"base64\">" +
        kPng +
        "</file></generalfeedback>"
        "<answer fraction=\"100\"><text>true</text></answer></question>\n"));
    ASSERT_EQ(p.questions.size(), 1u);
    // The img tags leave no text, so the question reads See.
    EXPECT_EQ(p.questions[0].fields.question, QStringLiteral("See"));
    EXPECT_EQ(p.questions[0].picture, QStringLiteral("map 1.png"));
    EXPECT_EQ(p.questions[0].pictureBytes, QByteArray::fromBase64(kPng));
    // Three files go unused: notes.pdf, second.png and the feedback's fb.png.
    EXPECT_EQ(NotesOf(p.notes), QStringLiteral("3: 3 embedded file(s) dropped: only the question's "
                                               "first picture is kept"));
}

// The older <image> and <image_base64> fields give the picture. Its name is the last part of the
// path, and the base64 decodes despite the line breaks around it, with no note.
TEST(MoodleXmlReader, TakesTheOlderImageFields) {
    const Parsed p = moodle::read(
        Quiz("<question type=\"truefalse\">\n<questiontext><text>Q</text></questiontext>"
             "<image>images/old.gif</image><image_base64>\n" +
             kPng +
             "\n</image_base64><answer fraction=\"100\"><text>true</text></answer>"
             "</question>\n"));
    ASSERT_EQ(p.questions.size(), 1u);
    EXPECT_EQ(p.questions[0].picture, QStringLiteral("old.gif"));
    EXPECT_EQ(p.questions[0].pictureBytes, QByteArray::fromBase64(kPng));
    EXPECT_TRUE(p.notes.empty()) << NotesOf(p.notes).toStdString();
}

// Bytes that are not base64 leave the question with no picture name and no bytes, and a note names
// the file.
TEST(MoodleXmlReader, APictureThatWillNotDecodeIsNotedAndLeftOut) {
    const Parsed p = moodle::read(
        Quiz("<question type=\"truefalse\">\n<questiontext><text>Q</text>"
             "<file name=\"a.png\" encoding=\"base64\">not*base64!</file></questiontext>"
             "<answer fraction=\"100\"><text>true</text></answer></question>\n"));
    // The question itself is still kept.
    ASSERT_EQ(p.questions.size(), 1u);
    EXPECT_TRUE(p.questions[0].picture.isEmpty());
    EXPECT_TRUE(p.questions[0].pictureBytes.isEmpty());
    EXPECT_EQ(NotesOf(p.notes), QStringLiteral("3: The picture a.png could not be decoded: the "
                                               "question has none"));
}

}  // namespace
