// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "MoodleXmlSupport.h"
#include "TempDir.h"
#include "core/Codepage.h"
#include "core/interchange/Interchange.h"

namespace {

using namespace moodle_test;

// What the import makes of the file's questions, and their pictures by name.
struct Imported {
    std::vector<ExamRecord> records;
    // Picture names with their bytes, in question order, one pair for each question that has a
    // picture.
    std::vector<std::pair<QString, QByteArray>> pictures;
};

// Writes Moodle XML and reads it back: every record must be written and any reader note fails the
// test. Each question becomes a record again through Record, with its picture name stored in the
// record and its bytes kept in pictures.
Imported ExportAndImport(const std::vector<ExamRecord>& records, const QString& examDir) {
    const interchange::Exported out = interchange::WriteMoodleXml(records, examDir);
    EXPECT_EQ(out.written, static_cast<int>(records.size()));
    const interchange::Parsed back = interchange::ReadMoodleXml(out.bytes);
    for (const interchange::Note& n : back.notes) {
        ADD_FAILURE() << "note at line " << n.where << ": " << n.text.toStdString();
    }
    Imported in;
    for (const interchange::Question& q : back.questions) {
        in.records.push_back(Record(q.fields, q.picture));
        if (!q.picture.isEmpty()) in.pictures.emplace_back(q.picture, q.pictureBytes);
    }
    return in;
}

// The byte string's length is taken by qstrlen, so the text ends at the first zero byte.
QString Cp1252(const char* latin1) { return codepage::Decode(latin1, qstrlen(latin1)); }

// Every character the code page holds but the zero, in one text.
QString EveryCharacter() {
    QString all;
    // Byte values run from 1 to 255, each decoded on its own and appended in order of byte value.
    for (int b = 1; b < 256; ++b) all += codepage::DecodeByte(static_cast<unsigned char>(b));
    return all;
}

// Texts that a markup or a quoting rule could take for its own, and the
// code page's characters.
const QStringList kAwkward = {
    QStringLiteral("a, b, and c"),
    QStringLiteral("\"double\" and 'single' quotes"),
    QStringLiteral("{braces} [brackets] (parentheses)"),
    QStringLiteral("back\\slash \\n \\\\ \\* \\"),
    QStringLiteral("colons: one:two ::three::"),
    QStringLiteral("<b>not bold</b> & &amp; &lt; &#13; ]]> <![CDATA[ x ]]>"),
    QStringLiteral("first line\r\nsecond line"),
    QStringLiteral("  two leading blanks"),
    QStringLiteral("lone\rCR and lone\nLF"),
    QStringLiteral("\ttab first"),
    QStringLiteral("@@PLUGINFILE@@/x.png <img src=\"y\">"),
    QStringLiteral("true"),
    QStringLiteral("*"),
    Cp1252("caf\xe9 \x80 \x85 \x89 \x93quoted\x94 \x96 \x97 \x99 \x8c \x9e \x9f \xa0 \xa4 \xff"),
    Cp1252("undefined \x81 \x8d \x8f \x90 \x9d bytes"),
    QStringLiteral("control \x01\x02\x1b\x7f characters"),
};

TEST(MoodleXmlRoundTrip, EveryTypeComesBackTheSameRecord) {
    std::vector<ExamRecord> records;
    const QString multiLine =
        QStringLiteral("Line one, with \"quotes\".\r\n\r\n  Line three {x} \\ :\r\nlast line\r\n");
    // Each text goes into a single-answer question, a two-answer question, a one-answer
    // multiple-answer question, a fill-in where allowed and a true-or-false, so each type meets
    // the awkward texts.
    for (const QString& text : kAwkward) {
        const QString question = multiLine + text;
        const QString explanation = text + QStringLiteral("\r\nbecause");
        records.push_back(Record(Choice(question,
                                        {text, QStringLiteral("B ") + text, QStringLiteral("C"),
                                         text + QStringLiteral(" D"), QStringLiteral("E, e")},
                                        QStringLiteral("D"), explanation)));
        // Two right letters make Choice build a multiple-answer question.
        records.push_back(Record(Choice(text, {QStringLiteral("a"), text, QStringLiteral("c")},
                                        QStringLiteral("AC"), explanation)));
        records.push_back(Record(MultiAnswer(
            Choice(question, {text, QStringLiteral("2")}, QStringLiteral("B"), explanation))));
        if (!text.contains(u'\x01')) {  // a control character cannot be a short answer
            records.push_back(Record(Fill(question, text.trimmed(), explanation)));
        }
        // The text's length, odd or even, picks the right answer, so both answers occur across the
        // texts.
        records.push_back(Record(TrueFalse(question, text.size() % 2 == 0, explanation)));
    }
    // Texts as long as their fields.
    const QString long1000 = QString(997, u'x') + QStringLiteral("\r\ny");
    records.push_back(Record(
        Choice(long1000, {QString(255, u'a'), QString(255, u'b')}, QStringLiteral("B"), long1000)));
    records.push_back(Record(Fill(QStringLiteral("Q"), QString(100, u'*'))));
    records.push_back(Record(TrueFalse(EveryCharacter().left(1000), true, QStringLiteral("all"))));
    records.push_back(Record(Fill(QStringLiteral("Q"), QStringLiteral("a\\*b\\"))));

    // An empty exam folder: none of these records has a picture.
    const Imported in = ExportAndImport(records, QString());
    ASSERT_EQ(in.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(in.records[i] == records[i])
            << "question " << i + 1 << ": " << FieldsOfRecord(records[i]).question.toStdString()
            << "\nbecame\n"
            << FieldsOfRecord(in.records[i]).question.toStdString();
    }
}

TEST(MoodleXmlRoundTrip, PicturesComeBackWithTheirNamesAndBytes) {
    TempDir dir;
    QByteArray bytes;
    // i * 7 taken as a char steps through byte values; since 7 is odd, the first 256 steps reach
    // each value, zero included, e.g. i = 37 gives 259, which wraps to 3.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    // The name holds a blank, an ampersand, an apostrophe and a hash, which XML or a file
    // reference could take for its own.
    dir.WriteBytes(QStringLiteral("a & b's #1.png"), bytes);
    dir.WriteBytes(QStringLiteral("plain.jpg"), "JPEG");
    const std::vector<ExamRecord> records = {
        Record(TrueFalse(QStringLiteral("Question with a picture,\r\ntwo lines\r\n"), false),
               QStringLiteral("a & b's #1.png")),
        Record(Fill(QStringLiteral(" leading blank"), QStringLiteral("x")),
               QStringLiteral("plain.jpg")),
        Record(TrueFalse(QStringLiteral("No picture"), true)),
    };
    // The test folder is passed as the exam folder, where the writer looks up the picture files by
    // name.
    const Imported in = ExportAndImport(records, dir.Folder());
    ASSERT_EQ(in.records.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_TRUE(in.records[i] == records[i]) << i;
    // Only the first two records name a picture, and ExportAndImport keeps no pair for a question
    // without one.
    ASSERT_EQ(in.pictures.size(), 2u);
    // Pairs follow question order.
    EXPECT_EQ(in.pictures[0].first, QStringLiteral("a & b's #1.png"));
    EXPECT_EQ(in.pictures[0].second, bytes);
    EXPECT_EQ(in.pictures[1].first, QStringLiteral("plain.jpg"));
    EXPECT_EQ(in.pictures[1].second, QByteArray("JPEG"));
}

}  // namespace
