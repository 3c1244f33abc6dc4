// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Export then import of the same format gives back the very records, byte for
// byte, for every question the format holds, and the topic of each; none of
// these formats holds a blueprint.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "TopicFixture.h"
#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/aiken/Aiken.h"
#include "core/interchange/csv/Csv.h"
#include "core/interchange/gift/Gift.h"

using namespace interchange;

namespace {

exam::ExamRecord Record(exam::QuestionType type, const QString& text,
                        const std::vector<QString>& choices, const QString& answer,
                        const QString& explanation, const QString& picture = {}) {
    edit::QuestionFields f;
    f.type = type;
    f.qType = type;
    f.question = text;
    f.explanation = explanation;
    for (std::size_t i = 0; i < choices.size(); ++i) f.choices[i] = choices[i];
    for (QChar c : answer) {
        const int i = c.unicode() - u'A';
        if (type == exam::QuestionType::MultipleChoice) f.answers.options[i] = true;
        if (type == exam::QuestionType::MultipleAnswer) f.answers.checks[i] = true;
    }
    if (type == exam::QuestionType::FillIn) f.answers.fill = answer;
    if (type == exam::QuestionType::TrueFalse)
        (answer == "T" ? f.answers.tfTrue : f.answers.tfFalse) = true;
    EXPECT_FALSE(edit::checkQuestion(f).has_value()) << text.toStdString();
    exam::ExamRecord r = exam::ExamRecord::blank();
    edit::storeQuestion(r, f, edit::buildAnswerKey(f), picture);
    return r;
}

// Every type, with texts full of what the formats reserve or quote.
std::vector<exam::ExamRecord> Generated() {
    using Q = exam::QuestionType;
    const QString cp1252 = QStringLiteral("caf\u00e9 \u20ac5 \u201cquoted\u201d \u2014 \u00bd");
    return {
        Record(Q::MultipleChoice, "Commas, \"quotes\"; and semicolons?",
               {"a, b", "\"quoted\"", "semi;colon", "x\"\"y", "end,"}, "C", "Because, \"it is\"."),
        Record(Q::MultipleChoice, "Braces {=a ~b} and #hash, ~tilde, =equals",
               {"{brace}", "}close", "back\\slash\\", "co:lon::", "~=#"}, "E", "Explained: {}~=#\\",
               "map.png"),
        Record(Q::MultipleChoice, "Line\r\nbreaks\r\n\r\nand a blank line", {"one\r\ntwo", "three"},
               "A", "First line.\r\nSecond line."),
        Record(Q::MultipleAnswer, "Pick the right ones: " + cp1252,
               {cp1252, "%50%weight-like", "[html]<b>not html</b>", "// not a comment"}, "ABD",
               cp1252),
        Record(Q::MultipleAnswer, "All five", {"a", "b", "c", "d", "e"}, "ABCDE", "All."),
        Record(Q::MultipleChoice, "// starts like a comment", {"->arrow", "ANSWER: A"}, "B",
               "[plain]marker-like"),
        Record(Q::FillIn, "Capital of France?", {}, "Paris", "It is Paris."),
        Record(Q::FillIn, "Fill: {}~=#\\:", {}, "a {b} ~c =d #e \\f: g, \"h\"", "Odd."),
        Record(Q::FillIn, "Long answer", {}, QString(100, u'x'), QString(1000, u'e')),
        Record(Q::FillIn, "Percent", {}, "%5% off", "Sale."),
        Record(Q::FillIn, "Percent, no weight", {}, "%x% off", "Sale."),
        Record(Q::MultipleChoice, "Percents", {"%abc%x", "%% y", "%5 %"}, "B", "Not weights."),
        // Choices left over from another type: only CSV keeps them.
        Record(Q::FillIn, "Left over", {"from", "before"}, "x", "CSV only."),
        Record(Q::TrueFalse, "True: " + cp1252, {}, "T", "Yes.", "long-picture-name-25.png"),
        Record(Q::TrueFalse, "False, \"really\"", {}, "F", "No.\r\n"),
        Record(Q::MultipleChoice, QString(1000, u'q'), {QString(255, u'a'), QString(255, u'b')},
               "B", "Long."),
    };
}

std::vector<exam::ExamRecord> Sample(const char* name) {
    const QString path = QStringLiteral(QUANDREL_BINARY_DIR "/examples/") + name;
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    exam::Exam exam;
    EXPECT_TRUE(exam::store::load(path, exam).ok());
    return exam.questions;
}

// Exports with the fixture's topics, imports again, and compares each record
// with what the format should give back for it (std::nullopt where it does not
// hold the question), and its topic with the one it went out with (or none,
// where the format keeps no topics).
void ExpectRoundTrip(
    const std::vector<exam::ExamRecord>& records, Format format,
    const std::function<std::optional<exam::ExamRecord>(const exam::ExamRecord&)>& held) {
    const std::vector<exam::TopicPath> topics = fixtures::Topics(records.size());
    const bool keepsTopics = format != Format::Aiken;
    // None of these formats keeps a blueprint, and each says so once.
    const Exported out = write(format, records, {}, {}, topics,
                               {{exam::TopicPath({"Biology"}), 1}, {exam::TopicPath({"X"}), 2}});
    // The writer's skips are numbered from 1; the rest come back in order.
    std::vector<bool> left(records.size(), false);
    int aikenNotes = 0;
    int blueprintNotes = 0;
    for (const Note& n : out.notes) {
        if (n.text.startsWith("Skipped")) left[n.where - 1] = true;
        if (n.text.startsWith("Aiken has no topics")) ++aikenNotes;
        if (n.text == formatTitle(format) +
                          " has no blueprint: the questions went out without their Per runs")
            ++blueprintNotes;
    }
    EXPECT_EQ(aikenNotes, keepsTopics ? 0 : 1);
    EXPECT_EQ(blueprintNotes, 1);
    const Imported back = importBank(read(format, out.bytes));
    EXPECT_TRUE(back.draws.empty());
    for (const Note& n : back.notes) ADD_FAILURE() << n.where << ": " << n.text.toStdString();
    ASSERT_EQ(back.records.size(), static_cast<std::size_t>(out.written))
        << out.bytes.toStdString();
    int compared = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (left[i]) {
            EXPECT_FALSE(held(records[i]).has_value()) << "question " << i + 1 << " left out";
            continue;
        }
        EXPECT_EQ(back.topics[k], keepsTopics ? topics[i] : exam::TopicPath())
            << "question " << i + 1 << ": " << back.topics[k].fileForm().toStdString();
        const exam::ExamRecord& got = back.records[k++];
        const auto expected = held(records[i]);
        if (!expected) continue;
        ++compared;
        for (int f = 0; f < static_cast<int>(exam::kExamFields.size()); ++f) {
            const auto field = static_cast<exam::ExamField>(f);
            EXPECT_EQ(got.field(field).toStdString(), expected->field(field).toStdString())
                << "question " << i + 1 << ", field " << f;
        }
        EXPECT_TRUE(got == *expected) << "question " << i + 1;
    }
    EXPECT_GT(compared, 0);
}

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

// GIFT drops the choices of fill-in and true-or-false questions.
std::optional<exam::ExamRecord> HeldByGift(const exam::ExamRecord& r) {
    const QString type = r.field(exam::ExamField::QType);
    if (type == "FL" || type == "TF") {
        for (exam::ExamField f :
             {exam::ExamField::ChoiceA, exam::ExamField::ChoiceB, exam::ExamField::ChoiceC,
              exam::ExamField::ChoiceD, exam::ExamField::ChoiceE}) {
            if (!Blank(r.field(f))) return std::nullopt;
        }
    }
    return r;
}

// CSV holds every field.
std::optional<exam::ExamRecord> HeldByCsv(const exam::ExamRecord& r) { return r; }

// Aiken holds one-answer questions whose texts are one line each; it drops
// the explanation and the picture, so the import gives the stand-in one.
std::optional<exam::ExamRecord> HeldByAiken(const exam::ExamRecord& r) {
    if (r.field(exam::ExamField::QType) != "MC") return std::nullopt;
    for (exam::ExamField f :
         {exam::ExamField::QText, exam::ExamField::ChoiceA, exam::ExamField::ChoiceB,
          exam::ExamField::ChoiceC, exam::ExamField::ChoiceD, exam::ExamField::ChoiceE}) {
        if (r.field(f).contains(u'\r') || r.field(f).contains(u'\n')) return std::nullopt;
    }
    exam::ExamRecord expected = r;
    expected.setField(exam::ExamField::Explanation, interchange::noExplanation());
    expected.setField(exam::ExamField::PictureFile, QString());
    return expected;
}

const char* const kSamples[] = {"world-geography.dat", "basic-science.dat"};

}  // namespace

TEST(RoundTrip, Gift) {
    ExpectRoundTrip(Generated(), Format::Gift, HeldByGift);
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const std::vector<exam::ExamRecord> records = Sample(sample);
        ExpectRoundTrip(records, Format::Gift, HeldByGift);
        // The samples are written in the editor's way: GIFT holds every question.
        for (const exam::ExamRecord& r : records) EXPECT_TRUE(HeldByGift(r).has_value());
    }
}

TEST(RoundTrip, Csv) {
    ExpectRoundTrip(Generated(), Format::Csv, HeldByCsv);
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        ExpectRoundTrip(Sample(sample), Format::Csv, HeldByCsv);
    }
}

TEST(RoundTrip, Aiken) {
    ExpectRoundTrip(Generated(), Format::Aiken, HeldByAiken);
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        ExpectRoundTrip(Sample(sample), Format::Aiken, HeldByAiken);
    }
}
