// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringList>

#include "core/exam/ExamStore.h"
#include "core/exam/TextRules.h"

namespace {

// A letter's index in this string is its choice index: A is 0 and E is 4.
const QString kLetters = QStringLiteral("ABCDE");

// Only trailing whitespace is trimmed, so all-space text counts as blank.
bool Blank(const QString& s) { return exam::text::trimRight(s).isEmpty(); }

// Letters from A to E, each at most once and in that order.
bool InOrderLetters(const QString& key) {
    // Starting at -1, each letter's index must be greater than the last one. "AC" passes, while
    // "CA", "AA" and any character outside A to E fail, and an empty key is rejected at the end.
    qsizetype last = -1;
    for (QChar ch : key) {
        const qsizetype at = kLetters.indexOf(ch);
        if (at <= last) return false;
        last = at;
    }
    return !key.isEmpty();
}

// What is wrong with question i, as the exam run, scoring and the question
// editor read it; empty when it is well-formed.
QStringList Problems(const exam::ExamRecord& q, const QString& folder) {
    QStringList out;
    const QString type = q.field(exam::ExamField::QType);
    const QString key = q.trimmed(exam::ExamField::AnswerKey);
    const QString fill = q.trimmed(exam::ExamField::FillAnswer);
    if (Blank(q.field(exam::ExamField::QText))) out << "no question text";
    if (Blank(q.field(exam::ExamField::Explanation))) out << "no explanation";

    QStringList choices;
    for (exam::ExamField f :
         {exam::ExamField::ChoiceA, exam::ExamField::ChoiceB, exam::ExamField::ChoiceC,
          exam::ExamField::ChoiceD, exam::ExamField::ChoiceE}) {
        choices << q.trimmed(f);
    }
    // written counts the filled choices before the first blank one. For {"a", "b", "", "", ""} it
    // is 2, and with no blank it is 5.
    const qsizetype written = choices.indexOf(QString()) < 0 ? 5 : choices.indexOf(QString());
    for (qsizetype i = written; i < 5; ++i) {
        // A filled choice after a blank one is reported, once for each such choice.
        if (!choices[i].isEmpty()) out << "a choice after a blank one";
    }

    if (type == "MC" || type == "MA") {
        if (written < 2) out << "fewer than two choices";
        if (key != fill) out << "AnswerKey and FillAnswer differ";
        // A multiple-choice key must be a single letter; a multiple-answer key may have several in
        // order.
        if (!InOrderLetters(key) || (type == "MC" && key.size() != 1)) out << "bad key " + key;
        for (QChar ch : key) {
            // A key letter at or past written points at an empty choice. For example, "C" with two
            // written choices is reported.
            if (kLetters.indexOf(ch) >= written)
                out << QStringLiteral("key names blank %1").arg(ch);
        }
    } else if (type == "TF") {
        if (written != 0) out << "choices on a TF question";
        if ((key != "T" && key != "F") || key != fill) out << "bad key " + key;
    } else if (type == "FL") {
        if (written != 0) out << "choices on an FL question";
        if (fill.isEmpty() || key != exam::text::trimRight(fill.left(5))) out << "bad key " + key;
    } else {
        out << "unknown type " + type;
    }

    const QString picture = q.trimmed(exam::ExamField::PictureFile);
    if (!picture.isEmpty()) {
        if (picture.size() > 25) out << "picture name too long for the editor";
        QImageReader reader(folder + picture);
        // canRead checks that the file opens and is in a known image format, so a missing or
        // damaged picture is reported.
        if (!reader.canRead()) out << "unreadable picture " + folder + picture;
    }
    return out;
}

class SampleExam : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleExam, IsAWellFormedExamWithEveryQuestionType) {
    // The sample exams are looked for in the build's examples folder.
    const QString path = QStringLiteral(QUANDREL_BINARY_DIR "/examples/") + GetParam();
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(path, exam).ok());
    const exam::ExamHeader h = exam.header();

    const int count = static_cast<int>(exam.size());
    EXPECT_GE(count, 20);
    // The file is a header record followed by one fixed-size record per question, so 20 questions
    // make 21 records.
    EXPECT_EQ(QFileInfo(path).size(), qint64(count + 1) * exam::ExamRecord::kSize);

    // The header passes the exam properties window's rules and lets the
    // main window run the exam as it stands.
    EXPECT_FALSE(h.name.isEmpty());
    EXPECT_FALSE(h.author.isEmpty());
    EXPECT_FALSE(h.description.isEmpty());
    EXPECT_TRUE(exam::text::isNumeric(h.pass));
    EXPECT_GE(exam::text::numericValue(h.pass), 1);
    EXPECT_LE(exam::text::numericValue(h.pass), 99);
    EXPECT_TRUE(exam::text::isNumeric(h.questionsOnExam));
    EXPECT_GE(exam::text::numericValue(h.questionsOnExam), 1);
    EXPECT_LE(exam::text::numericValue(h.questionsOnExam), count);
    EXPECT_TRUE(exam::text::isNumeric(h.timeLimit));
    EXPECT_GE(exam::text::numericValue(h.timeLimit), 1);
    EXPECT_LE(exam::text::numericValue(h.timeLimit), 300);
    // The header uses the question record's layout, but these question-only fields must stay blank
    // in it.
    for (exam::ExamField f : {exam::ExamField::QType, exam::ExamField::AnswerKey,
                              exam::ExamField::Explanation, exam::ExamField::PictureFile}) {
        EXPECT_TRUE(Blank(exam.headerRecord.field(f))) << static_cast<int>(f);
    }

    QSet<QString> types;
    int pictures = 0;
    for (int i = 0; i < count; ++i) {
        const exam::ExamRecord& q = exam.questions[i];
        types.insert(q.field(exam::ExamField::QType));
        if (!q.trimmed(exam::ExamField::PictureFile).isEmpty()) ++pictures;
        const QStringList problems = Problems(q, exam.folder());
        EXPECT_TRUE(problems.isEmpty())
            << "question " << i + 1 << ": " << problems.join(", ").toStdString();
    }
    // All four type codes must appear, and no other code.
    EXPECT_EQ(types, (QSet<QString>{"MC", "MA", "FL", "TF"}));
    EXPECT_GE(pictures, 1);
}

// Each named sample file runs the whole check as its own test.
INSTANTIATE_TEST_SUITE_P(Built, SampleExam,
                         ::testing::Values("world-geography.dat", "basic-science.dat"));

}  // namespace
