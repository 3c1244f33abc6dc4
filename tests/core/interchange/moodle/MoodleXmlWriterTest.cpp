// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "../MoodleXmlSupport.h"
#include "Notes.h"
#include "TempDir.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/moodle/MoodleXml.h"

namespace {

using namespace moodle_test;
using interchange::Exported;
namespace moodle = interchange::moodle;

// Bytes of the picture file that the layout test writes into its folder, kept here as base64 so
// that the source holds no binary data.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// Builds one record of each type, plus a choice question with a picture, and compares the export's
// parsed tree against the one in fixtures/moodle_export.xml. The texts carry a CRLF break, an
// ampersand, a '<9>' choice, a leading blank and a formula answer with '*', so the fixture fixes
// how each of these is written.
TEST(MoodleXmlWriter, WritesTheDocumentedLayout) {
    TempDir dir;
    dir.WriteBytes(QStringLiteral("map one.png"), kPng);
    const std::vector<exam::ExamRecord> records = {
        Record(Choice(QStringLiteral("Which city is the capital of France?"),
                      {QStringLiteral("Berlin"), QStringLiteral("Paris"), QStringLiteral("Rome")},
                      QStringLiteral("B"),
                      QStringLiteral("Paris has been the capital since 987 & still is."))),
        Record(Choice(QStringLiteral("Which numbers are prime?\r\nTick all that apply."),
                      {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("<9>"), QStringLiteral(" 10")},
                      QStringLiteral("AB"),
                      QStringLiteral("2 and 3 have no divisors but 1 and themselves."))),
        Record(Fill(QStringLiteral("Type the product of 2 and 3 as a formula:"),
                    QStringLiteral("2*3"), QString())),
        Record(TrueFalse(QStringLiteral("The earth is flat."), false,
                         QStringLiteral(" It is round.\r\nMostly.\r\n"))),
        Record(Choice(QStringLiteral("Where is this?"),
                      {QStringLiteral("Paris"), QStringLiteral("Lyon")}, QStringLiteral("A"),
                      QStringLiteral("Paris.")),
               QStringLiteral("map one.png")),
    };
    // The picture is read from `dir`, where it was just written, so the export has nothing to
    // note.
    const Exported out = moodle::write(records, dir.Folder());
    EXPECT_EQ(out.written, 5);
    EXPECT_EQ(out.skipped, 0);
    EXPECT_TRUE(out.notes.empty()) << NotesOf(out.notes).toStdString();
    EXPECT_TRUE(out.bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // The expected layout is parsed from the fixture rather than compared as bytes, so only what
    // Difference compares has to match.
    const Node want = ParseXml(
        ReadFile(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/interchange/moodle/fixtures/"
                                                    "moodle_export.xml")));
    // A fixture that does not parse as a quiz would make every later difference meaningless, so
    // the test stops here.
    ASSERT_EQ(want.name, QStringLiteral("quiz"));
    const Node got = ParseXml(out.bytes);
    ASSERT_EQ(got.name, QStringLiteral("quiz")) << out.bytes.toStdString();
    // Difference gives an empty text when the trees match; otherwise it describes what differs,
    // and the exported bytes are printed beside it.
    EXPECT_EQ(Difference(want, got).toStdString(), "") << out.bytes.toStdString();
}

// Moodle accepts only its own list of grades, within 0.00001 of a fraction,
// and wants the right answers of a multiple-answer question to add up to 100%.
TEST(MoodleXmlWriter, SplitsMultipleAnswerGradesAsMoodleAccepts) {
    const std::vector<double> grades = {
        1.0, 0.9,  0.8333333, 0.8,       0.75,      0.7,   0.6666667, 0.6, 0.5,  0.4, 0.3333333,
        0.3, 0.25, 0.2,       0.1666667, 0.1428571, 0.125, 0.1111111, 0.1, 0.05, 0.0};
    // Takes a percentage as written in the fraction attribute and accepts it if its absolute
    // value, as a fraction, lies within 0.00001 of a listed grade. The absolute value lets
    // negative marks for wrong answers be checked too; for example, -33.33333 gives 0.3333333 and
    // passes.
    auto isGrade = [&](double percent) {
        return std::any_of(grades.begin(), grades.end(), [&](double g) {
            return std::abs(std::abs(percent) / 100 - g) < 0.00001;
        });
    };
    const QStringList choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("d"), QStringLiteral("e")};
    // Tries every non-empty set of right answers among two to five choices, 3 + 7 + 15 + 31 = 56
    // cases; bit i of `mask` marks letter 'A' + i, so mask 5 with three choices gives key "AC".
    for (int count = 2; count <= 5; ++count) {
        for (int mask = 1; mask < (1 << count); ++mask) {
            QString key;
            for (int i = 0; i < count; ++i) {
                if (mask & (1 << i)) key += QChar(u'A' + i);
            }
            edit::QuestionFields f = Choice(QStringLiteral("Q"), choices.mid(0, count), key);
            // A one-letter key would otherwise be a single-answer choice question; wrapping it in
            // MultiAnswer keeps every case a multiple-answer question, as the read-back check
            // below expects.
            if (key.size() == 1) f = MultiAnswer(f);
            const Exported out = moodle::write({Record(f)}, QString());
            const Node quiz = ParseXml(out.bytes);
            ASSERT_EQ(quiz.children.size(), 1u);
            // Positive fractions are summed as right answers and the rest as wrong ones, so with
            // key "AB" out of three choices, A and B together must give 100 and C must give -100.
            double right = 0;
            double wrong = 0;
            for (const Node& n : quiz.children[0].children) {
                if (n.name != u"answer") continue;
                const double fraction = n.attributes.value(QStringLiteral("fraction")).toDouble();
                EXPECT_TRUE(isGrade(fraction)) << fraction;
                (fraction > 0 ? right : wrong) += fraction;
            }
            EXPECT_NEAR(right, 100, 0.0001) << key.toStdString();
            // When every choice is right there is no wrong answer, and `wrong` stays 0, so the
            // -100 check applies only when some choice is left out.
            if (key.size() < count) {
                EXPECT_NEAR(wrong, -100, 0.0001) << key.toStdString();
            }
            // Reading the export back must give the same key and type, so the split grades still
            // mark exactly the chosen letters.
            const interchange::Parsed back = interchange::moodle::read(out.bytes);
            ASSERT_EQ(back.questions.size(), 1u);
            EXPECT_EQ(edit::buildAnswerKey(back.questions[0].fields), key);
            EXPECT_EQ(back.questions[0].fields.qType, exam::QuestionType::MultipleAnswer);
        }
    }
}

// A picture that cannot be read still lets its question be written; the question simply loses the
// picture and gets a note.
TEST(MoodleXmlWriter, APictureThatCannotBeReadLeavesTheQuestionWithoutIt) {
    TempDir dir;
    const Exported out = moodle::write(
        {Record(TrueFalse(QStringLiteral("Q"), true), QStringLiteral("gone.png"))}, dir.Folder());
    EXPECT_EQ(out.written, 1);
    ASSERT_EQ(out.notes.size(), 1u);
    // Notes count questions from 1, in the order of the records passed in.
    EXPECT_EQ(out.notes[0].where, 1);
    EXPECT_TRUE(
        out.notes[0].text.startsWith(QStringLiteral("The picture gone.png could not be read")))
        << NotesOf(out.notes).toStdString();
    const Node question = ParseXml(out.bytes).children.at(0);
    // The question's text is expected as its second child, and it must hold only its text, with no
    // embedded file element.
    const Node& text = question.children.at(1);
    ASSERT_EQ(text.name, QStringLiteral("questiontext"));
    EXPECT_EQ(text.attributes.value(QStringLiteral("format")), QStringLiteral("plain_text"));
    EXPECT_EQ(text.children.size(), 1u);  // no <file>
}

// Covers each way a record is turned down or altered. Records 1, 2, 3 and 7 are skipped; 4 and 5
// are written with a note; 6 is written without one. That gives 3 written and 4 skipped, and notes
// for every record except 6.
TEST(MoodleXmlWriter, SkipsWhatMoodleCannotHoldAndNotesWhatChanges) {
    exam::ExamRecord unknown = Record(TrueFalse(QStringLiteral("Q"), true));
    unknown.setField(exam::ExamField::QType, QStringLiteral("XX"));
    edit::QuestionFields noKey = Choice(
        QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("A"));
    // Clearing the options leaves the choice question without an answer, and the writer skips it
    // with the second note.
    noKey.answers.options = {};
    const std::vector<exam::ExamRecord> records = {
        unknown,
        Record(noKey),
        Record(Choice(QStringLiteral("Q"), {QStringLiteral("a"), QString(), QStringLiteral("c")},
                      QStringLiteral("A"))),
        Record(Fill(QStringLiteral("Q"), QStringLiteral("  padded"))),
        Record(Choice(QStringLiteral("Q"), {QStringLiteral("only")}, QStringLiteral("A"))),
        Record(TrueFalse(QStringLiteral("No explanation is fine"), true, QString())),
        Record(Fill(QStringLiteral("Q"), QStringLiteral("bell\x07"))),
    };
    const Exported out = moodle::write(records, QString());
    EXPECT_EQ(out.written, 3);
    EXPECT_EQ(out.skipped, 4);
    EXPECT_EQ(NotesOf(out.notes).toStdString(),
              "1: Skipped: the type \"XX\" is none of MC, MA, FL and TF\n"
              "2: Skipped: No answer provided for this question\n"
              "3: Skipped: A blank choice is present in the middle of the question. Only choices "
              "at the end may be blank.\n"
              "4: Moodle drops the blanks around the answer\n"
              "5: Moodle needs at least two choices\n"
              "7: Skipped: the answer holds a control character, which XML cannot hold");
    const Node quiz = ParseXml(out.bytes);
    // The first question written is record 4, a fill-in question, and so it appears as
    // shortanswer.
    ASSERT_EQ(quiz.children.size(), 3u);
    EXPECT_EQ(quiz.children[0].attributes.value(QStringLiteral("type")),
              QStringLiteral("shortanswer"));
}

// With no records, the export is still a well-formed quiz root with nothing in it.
TEST(MoodleXmlWriter, AnEmptyExamIsAnEmptyQuiz) {
    const Exported out = moodle::write({}, QString());
    const Node quiz = ParseXml(out.bytes);
    EXPECT_EQ(quiz.name, QStringLiteral("quiz"));
    EXPECT_TRUE(quiz.children.empty());
    EXPECT_EQ(out.written, 0);
}

}  // namespace
