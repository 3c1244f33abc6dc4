// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Export then import of the same format gives back the very records, byte for
// byte, for every question the format holds.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "core/ExamStore.h"
#include "core/QuestionCheck.h"
#include "core/QuestionFields.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

using namespace interchange;

namespace {

ExamRecord Record(int type, const QString& text, const std::vector<QString>& choices,
                  const QString& answer, const QString& explanation, const QString& picture = {}) {
    QuestionFields f;
    f.type = type;
    f.qType = TypeCode(type);
    f.question = text;
    f.explanation = explanation;
    for (std::size_t i = 0; i < choices.size(); ++i) f.choices[i] = choices[i];
    for (QChar c : answer) {
        const int i = c.unicode() - u'A';
        if (type == QuestionFields::MultiChoice) f.answerOpt[i] = true;
        if (type == QuestionFields::MultiAnswer) f.answerChk[i] = true;
    }
    if (type == QuestionFields::FillBlank) f.fillAnswer = answer;
    if (type == QuestionFields::TrueFalse) f.tfOpt[answer == "T" ? 1 : 0] = true;
    EXPECT_FALSE(CheckQuestion(f).has_value()) << text.toStdString();
    ExamRecord r = ExamRecord::Blank();
    StoreQuestion(r, f, BuildAnswerKey(f), picture);
    return r;
}

// Every type, with texts full of what the formats reserve or quote.
std::vector<ExamRecord> Generated() {
    using Q = QuestionFields;
    const QString cp1252 = QStringLiteral("caf\u00e9 \u20ac5 \u201cquoted\u201d \u2014 \u00bd");
    return {
        Record(Q::MultiChoice, "Commas, \"quotes\"; and semicolons?",
               {"a, b", "\"quoted\"", "semi;colon", "x\"\"y", "end,"}, "C", "Because, \"it is\"."),
        Record(Q::MultiChoice, "Braces {=a ~b} and #hash, ~tilde, =equals",
               {"{brace}", "}close", "back\\slash\\", "co:lon::", "~=#"}, "E", "Explained: {}~=#\\",
               "map.png"),
        Record(Q::MultiChoice, "Line\r\nbreaks\r\n\r\nand a blank line", {"one\r\ntwo", "three"},
               "A", "First line.\r\nSecond line."),
        Record(Q::MultiAnswer, "Pick the right ones: " + cp1252,
               {cp1252, "%50%weight-like", "[html]<b>not html</b>", "// not a comment"}, "ABD",
               cp1252),
        Record(Q::MultiAnswer, "All five", {"a", "b", "c", "d", "e"}, "ABCDE", "All."),
        Record(Q::MultiChoice, "// starts like a comment", {"->arrow", "ANSWER: A"}, "B",
               "[plain]marker-like"),
        Record(Q::FillBlank, "Capital of France?", {}, "Paris", "It is Paris."),
        Record(Q::FillBlank, "Fill: {}~=#\\:", {}, "a {b} ~c =d #e \\f: g, \"h\"", "Odd."),
        Record(Q::FillBlank, "Long answer", {}, QString(100, u'x'), QString(1000, u'e')),
        Record(Q::FillBlank, "Percent", {}, "%5% off", "Sale."),
        Record(Q::TrueFalse, "True: " + cp1252, {}, "T", "Yes.", "long-picture-name-25.png"),
        Record(Q::TrueFalse, "False, \"really\"", {}, "F", "No.\r\n"),
        Record(Q::MultiChoice, QString(1000, u'q'), {QString(255, u'a'), QString(255, u'b')}, "B",
               "Long."),
    };
}

std::vector<ExamRecord> Sample(const char* name) {
    GlobalData g;
    g.SetStartupDefaults();
    g.gExamFile = QStringLiteral(QUANDREL_BINARY_DIR "/examples/") + name;
    EXPECT_TRUE(QFileInfo::exists(g.gExamFile)) << g.gExamFile.toStdString();
    EXPECT_TRUE(store::ReadExamFile(g).ok());
    return g.gQuestions;
}

using Reader = std::function<Parsed(const QByteArray&)>;
using Writer = std::function<Exported(const std::vector<ExamRecord>&, const QString&)>;

// Exports, imports again, and compares each record with what the format
// should give back for it (std::nullopt where it does not hold the question).
void ExpectRoundTrip(const std::vector<ExamRecord>& records, const Writer& write,
                     const Reader& read,
                     const std::function<std::optional<ExamRecord>(const ExamRecord&)>& held) {
    std::vector<ExamRecord> expected;
    for (const ExamRecord& r : records) {
        if (const auto h = held(r)) expected.push_back(*h);
    }
    ASSERT_FALSE(expected.empty());
    const Exported out = write(records, {});
    const Imported back = Import(read(out.bytes));
    for (const Note& n : back.notes) ADD_FAILURE() << n.where << ": " << n.text.toStdString();
    ASSERT_EQ(back.records.size(), expected.size()) << out.bytes.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (int f = 0; f < static_cast<int>(kExamFields.size()); ++f) {
            const auto field = static_cast<ExamField>(f);
            EXPECT_EQ(back.records[i].Field(field).toStdString(),
                      expected[i].Field(field).toStdString())
                << "question " << i + 1 << ", field " << f;
        }
        EXPECT_TRUE(back.records[i] == expected[i]) << "question " << i + 1;
    }
}

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

// GIFT drops the choices of fill-in and true-or-false questions.
std::optional<ExamRecord> HeldByGift(const ExamRecord& r) {
    const QString type = r.Field(ExamField::QType);
    if (type == "FL" || type == "TF") {
        for (ExamField f : {ExamField::ChoiceA, ExamField::ChoiceB, ExamField::ChoiceC,
                            ExamField::ChoiceD, ExamField::ChoiceE}) {
            if (!Blank(r.Field(f))) return std::nullopt;
        }
    }
    return r;
}

const char* const kSamples[] = {"world-geography.dat", "basic-science.dat"};

}  // namespace

TEST(RoundTrip, Gift) {
    ExpectRoundTrip(Generated(), WriteGift, ReadGift, HeldByGift);
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        const std::vector<ExamRecord> records = Sample(sample);
        ExpectRoundTrip(records, WriteGift, ReadGift, HeldByGift);
        // The samples are written in the editor's way: GIFT holds every question.
        for (const ExamRecord& r : records) EXPECT_TRUE(HeldByGift(r).has_value());
    }
}
