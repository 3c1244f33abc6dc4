// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "TempDir.h"
#include "core/ExamStore.h"

namespace {

// Path to the make_exam example program in the build tree. The compile-time QUANDREL_BINARY_DIR
// macro and the literal join into one string. Each test runs the program as a separate process.
const QString kBuilder = QStringLiteral(QUANDREL_BINARY_DIR "/examples/make_exam");

// A small valid source; the refusal cases each change one line of it.
const QString kSource = QStringLiteral(
    "# a comment\n"                 // 1
    "[exam]\n"                      // 2
    "name: Capitals\n"              // 3
    "author: Ann\n"                 // 4
    "description: One line\n"       // 5
    "  wrapped\n"                   // 6
    "  .\n"                         // 7
    "  and a second\n"              // 8
    "pass: 50\n"                    // 9
    "questions: 2\n"                // 10
    "time: 10\n"                    // 11
    "\n"                            // 12
    "[question]\n"                  // 13
    "type: MA\n"                    // 14
    "text: Which are in Europe?\n"  // 15
    "A: Paris\n"                    // 16
    "B: Lima\n"                     // 17
    "C: Rome\n"                     // 18
    "answer: CA\n"                  // 19
    "explanation: Both are.\n"      // 20
    "\n"                            // 21
    "[question]\n"                  // 22
    "type: FL\n"                    // 23
    "text: Capital of the USA?\n"   // 24
    "answer: Washington\n"          // 25
    "explanation: Since 1800.\n");  // 26

// Outcome of one builder run. exitCode is the process's own code when it ended normally, and -1
// when it crashed. errors holds everything the builder wrote to stderr.
struct BuildResult {
    int exitCode;
    QString errors;
};

// Writes source as UTF-8 to exam.txt in dir, then runs the builder on it with exam.dat beside it
// as the output. If the run is still going after 30 000 ms, the expectation fails and the result
// comes from whatever state the process is in then.
BuildResult Build(const TempDir& dir, const QString& source) {
    const QString src = dir.WriteBytes(QStringLiteral("exam.txt"), source.toUtf8());
    QProcess builder;
    builder.start(kBuilder, {src, dir.Path(QStringLiteral("exam.dat"))});
    EXPECT_TRUE(builder.waitForFinished(30000));
    return {builder.exitStatus() == QProcess::NormalExit ? builder.exitCode() : -1,
            QString::fromLocal8Bit(builder.readAllStandardError())};
}

TEST(MakeExam, WritesTheRecordsTheEditorWouldHaveSaved) {
    TempDir dir;
    // A longer file from an earlier build must not leave records behind.
    dir.WriteSized(QStringLiteral("exam.dat"), ExamRecord::kSize * 6);
    const BuildResult run = Build(dir, kSource);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    GlobalData g;
    g.SetStartupDefaults();
    g.gExamFile = dir.Path(QStringLiteral("exam.dat"));
    // Both reads report through a status. A failure stops the test here, before the checks below
    // read fields from g that were never filled.
    ASSERT_TRUE(store::ReadExamFile(g).ok());
    ASSERT_TRUE(store::ReadExamHeader(g).ok());
    // gLastQ is the zero-based index of the last question, so two questions give 1.
    EXPECT_EQ(g.gLastQ, 1);
    EXPECT_EQ(g.gExamName, "Capitals");
    // Indented lines continue the description. "  wrapped" joins the first line with a space, "
    // ." becomes a CRLF break, and "  and a second" follows that break.
    EXPECT_EQ(g.gExamDesc, "One line wrapped\r\nand a second");
    EXPECT_EQ(g.gExamVersion, "");
    // The questions-per-run value is kept as text, not as a number.
    EXPECT_EQ(g.gQuestionsOnExam, "2");
    const ExamRecord& ma = g.gQuestions[0];
    EXPECT_EQ(ma.Field(ExamField::QType), "MA");
    // The answer letters "CA" come back sorted as "AC", both in the key and in the fill-in answer
    // field.
    EXPECT_EQ(ma.Trimmed(ExamField::AnswerKey), "AC");
    EXPECT_EQ(ma.Trimmed(ExamField::FillAnswer), "AC");
    EXPECT_EQ(ma.Trimmed(ExamField::ChoiceC), "Rome");
    // Only choices A to C are written, so D stays blank.
    EXPECT_EQ(ma.Trimmed(ExamField::ChoiceD), "");
    const ExamRecord& fl = g.gQuestions[1];
    // Field() returns the key untrimmed, and it reads exactly "Washi". The key keeps only the
    // first five characters of the answer, while FillAnswer holds all of "Washington".
    EXPECT_EQ(fl.Field(ExamField::AnswerKey), "Washi");
    EXPECT_EQ(fl.Trimmed(ExamField::FillAnswer), "Washington");
    EXPECT_EQ(fl.Trimmed(ExamField::PictureFile), "");
}

// One refusal case. Each chosen line occurs once in kSource, so replacing it changes only that
// line. error is matched as a substring of stderr, so it may give just the start of the message.
struct Refusal {
    const char* name;
    const char* line;         // a line of kSource ...
    const char* replacement;  // ... and what it becomes
    const char* error;        // expected on stderr, after "exam.txt:"
};

// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class MakeExamRefuses : public ::testing::TestWithParam<Refusal> {};

// A broken source stops the build with its line and reason, and leaves no
// exam file behind.
TEST_P(MakeExamRefuses, AMalformedSource) {
    const Refusal r = GetParam();
    QString source = kSource;
    // If kSource were edited so that the line no longer matched, replace would do nothing and the
    // case would quietly build a valid exam.
    ASSERT_TRUE(source.contains(QString::fromUtf8(r.line)));
    source.replace(QString::fromUtf8(r.line), QString::fromUtf8(r.replacement));
    TempDir dir;
    const BuildResult run = Build(dir, source);
    // A refusal exits with 1, which differs from the -1 that Build reports for a crash.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("exam.txt:") + QString::fromUtf8(r.error)))
        << run.errors.toStdString();
    // The directory starts empty, so any exam.dat here could only have come from the refused
    // build.
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("exam.dat"))));
}

// Error numbers count lines of the changed source. Removing B: Lima moves C: Rome up to 17, where
// the gap is. Inserting B: Lima after type: FL puts it at 24 and the answer at 25. A missing
// explanation is blamed on its block's start at 22. An oversized questions value is blamed on the
// [exam] header at 2. The long A line is 43 words of Paris with 42 spaces between them: 43 × 5 +
// 42 = 257 characters.
INSTANTIATE_TEST_SUITE_P(
    Table, MakeExamRefuses,
    ::testing::Values(
        Refusal{"UnknownType", "type: MA\n", "type: MX\n", "14: type is one of MC, MA, FL and TF"},
        Refusal{"AnswerOnABlankChoice", "answer: CA\n", "answer: CD\n",
                "19: the answer names choice D, which is not written"},
        Refusal{"ChoiceAfterAGap", "B: Lima\n", "", "17: a choice follows a blank one"},
        Refusal{"NotALetter", "answer: CA\n", "answer: C,A\n", "19: an answer is made of"},
        Refusal{"TwoLettersOnMC", "type: MA\n", "type: MC\n", "19: an MC answer is one letter"},
        Refusal{"ChoicesOnFL", "type: FL\n", "type: FL\nB: Lima\n",
                "24: FL questions have no choices"},
        Refusal{"TrueFalseSpelledOut", "type: FL\n", "type: TF\n", "25: a TF answer is T or F"},
        Refusal{"NoExplanation", "explanation: Since 1800.\n", "",
                "22: the [question] block has no explanation"},
        Refusal{"PassMarkOutOfRange", "pass: 50\n", "pass: 100\n",
                "9: pass must be a number from 1 to 99"},
        Refusal{"MoreQuestionsPerRunThanGiven", "questions: 2\n", "questions: 3\n",
                "2: questions (3) is more than the 2 questions given"},
        Refusal{"MissingPicture", "answer: Washington\n", "answer: Washington\npicture: map.png\n",
                "26: the picture"},
        Refusal{"UnknownField", "author: Ann\n", "author: Ann\ncolour: red\n",
                "5: unknown field colour in a [exam] block"},
        Refusal{"OutsideTheCodePage", "C: Rome\n", "C: Roma \u2192 Rome\n",
                "18: C holds \u2192, which exam files cannot store"},
        Refusal{"TooLongForItsField", "A: Paris\n",
                "A: Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris "
                "Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris "
                "Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris Paris "
                "Paris Paris Paris Paris\n",
                "16: A is 257 characters long; at most 255 fit"}));

}  // namespace
