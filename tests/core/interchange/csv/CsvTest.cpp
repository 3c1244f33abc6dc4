// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/csv/Csv.h"

using namespace interchange;
using namespace fixtures;

namespace {

const QByteArray kHeader = "type,question,A,B,C,D,E,answer,explanation,picture\n";

// Each Case gives the source bytes, the question lines expected from it, the notes and, where rows
// are dropped, a skipped count.
class CsvRead : public ::testing::TestWithParam<Case> {};

TEST_P(CsvRead, MapsTheQuestion) {
    const Case& c = GetParam();
    const Parsed p = csv::read(c.source);
    EXPECT_EQ(Questions(p), Lines(c.questions));
    EXPECT_EQ(Notes(p.notes), Lines(c.notes));
    EXPECT_EQ(p.skipped, c.skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        Case{"EveryType",
             kHeader + "MC,Which?,a,b,c,,,B,Because.,map.png\n"
                       "MA,Pick,a,b,c,d,e,ACE,All odd.,\n"
                       "FL,Capital?,,,,,, Paris ,It is.,\n"
                       "TF,Sky is blue,,,,,,T,Yes.,\n"
                       "tf,Grass is red,,,,,,false,No.,\n",
             {"2: MC|Which?|a;b;c|B|Because.||map.png", "3: MA|Pick|a;b;c;d;e|ACE|All odd.||",
              "4: FL|Capital?|| Paris |It is.||", "5: TF|Sky is blue||T|Yes.||",
              "6: TF|Grass is red||F|No.||"}},
        Case{"QuotingAsRfc4180",
             kHeader + "MC,\"Commas, \"\"quotes\"\"\nand a line break\",\"a,b\",\"\",,,,A,\"\",\n",
             {"2: MC|Commas, \"quotes\"\nand a line break|a,b|A|||"}},
        Case{"SemicolonsByteOrderMarkAndCrLf",
             "\xEF\xBB\xBFtype;question;A;B;C;D;E;answer;explanation;picture\r\n"
             "MC;Q, with a comma;x;y;;;;A;E;\r\n\r\n"
             "MA;\"R\r\nS\";x;y;;;;A, B;E;\r\n",
             {"2: MC|Q, with a comma|x;y|A|E||", "4: MA|R\nS|x;y|AB|E||"}},
        Case{"ColumnsByNameInAnyOrder",
             "Answer,Type,Question,A,B,Notes\nB,MC,Q,x,y,ignored\n",
             {"2: MC|Q|x;y|B|||"},
             {"1: Column \"Notes\" ignored"}},
        Case{"RowsThatDoNotFit",
             kHeader + "XX,Q,,,,,,A,,\nMC,Q,a,b,,,,F,,\nMA,Q,a,b,,,,AX,,\nTF,Q,,,,,,yes,,\n"
                       ",,,,,,,,,\nMC,\"Open,a,b,,,,A,,\n",
             {},
             {"2: Skipped: the type \"XX\" is not one of MC, MA, FL and TF",
              "3: Skipped: the answer \"F\" does not fit a MC question",
              "4: Skipped: the answer \"AX\" does not fit a MA question",
              "5: Skipped: the answer \"yes\" does not fit a TF question",
              "7: Skipped: a quoted field is not closed"},
             5},
        Case{"NoHeader",
             "MC Q a b\n",
             {},
             {"1: The first line must be the header "
              "type,question,A,B,C,D,E,answer,explanation,picture"}},
        Case{"HeaderWithoutAnswer",
             "type,question\nMC,Q\n",
             {},
             {"1: Required columns missing from the header: answer (optional: A, B, C, D, E, "
              "explanation, picture, topic)"}},
        Case{"HeaderOfOptionalColumnsOnly",
             "Topic;A;B;Answers\nx;a;b;A\n",
             {},
             {"1: Column \"Answers\" ignored",
              "1: Required columns missing from the header: type, question, answer (optional: "
              "A, B, C, D, E, explanation, picture, topic)"}}),
    CaseName);

// importBank stores each line break inside a field as CR LF. In "a\rb\nc\r\nd" the lone CR, the
// lone LF and the CR LF each become one CR LF.
TEST(CsvRead, LineBreaksInFieldsAreStoredAsCrLf) {
    const Imported out = importBank(csv::read(kHeader + "FL,\"a\rb\nc\r\nd\",,,,,,x,\"e\nf\",\n"));
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::QText), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::Explanation), "e\r\nf");
}

TEST(CsvWrite, WritesEveryTypeWithTheEditorsAnswer) {
    edit::QuestionFields mc;
    mc.type = exam::QuestionType::MultipleChoice;
    mc.question = "Commas, \"quotes\"\r\nand a break";
    mc.choices = {"a", " lead", "c;d"};
    // options[2] marks the third choice as right, so the MC answer column reads C.
    mc.answers.options[2] = true;
    mc.explanation = "E";
    // ma starts as a copy of mc, so it shares the three choices and the explanation E.
    edit::QuestionFields ma = mc;
    ma.type = exam::QuestionType::MultipleAnswer;
    ma.question = "M";
    // Checks on the first and third choices give the MA answer AC.
    ma.answers.checks = {true, false, true};
    edit::QuestionFields fl;
    fl.type = exam::QuestionType::FillIn;
    fl.question = "F";
    fl.answers.fill = "Washington";
    fl.explanation = "E";
    // tf copies fl's question F and explanation E, and tfFalse makes its answer column F.
    edit::QuestionFields tf = fl;
    tf.type = exam::QuestionType::TrueFalse;
    tf.answers.tfFalse = true;

    const Exported out = csv::write(
        {Record(mc, "p.png"), Record(ma), Record(fl), Record(tf), exam::ExamRecord::blank()}, {});
    // The output starts with a UTF-8 byte order mark and ends every row with CR LF. Fields with a
    // comma, a quote or a line break, a leading blank or a semicolon come out quoted, as " lead"
    // and "c;d" show, and inner quotes are doubled.
    EXPECT_EQ(out.bytes.toStdString(),
              "\xEF\xBB\xBFtype,question,A,B,C,D,E,answer,explanation,picture\r\n"
              "MC,\"Commas, \"\"quotes\"\"\r\nand a break\",a,\" lead\",\"c;d\",,,C,E,p.png\r\n"
              "MA,M,a,\" lead\",\"c;d\",,,AC,E,\r\n"
              "FL,F,,,,,,Washington,E,\r\n"
              "TF,F,,,,,,F,E,\r\n");
    // Four of the five records are written; the blank one is left out.
    EXPECT_EQ(out.written, 4);
    EXPECT_EQ(Notes(out.notes), "5: Skipped: the type \"\" is not one of MC, MA, FL and TF");
}

}  // namespace
