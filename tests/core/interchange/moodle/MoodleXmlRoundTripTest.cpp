// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "../MoodleXmlSupport.h"
#include "../TopicFixture.h"
#include "TempDir.h"
#include "core/exam/Codepage.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/gift/Gift.h"
#include "core/interchange/moodle/MoodleXml.h"

namespace {

using namespace moodle_test;

// Exports with the fixture's topics, reads the file back, and imports what it
// read through the step every format shares; embedded pictures go into
// `pictureDir`. Nothing may be noted on the way, and every topic comes back.
std::vector<exam::ExamRecord> ExportAndImport(const std::vector<exam::ExamRecord>& records,
                                              const QString& examDir, const QString& pictureDir) {
    const std::vector<exam::TopicPath> topics = fixtures::Topics(records.size());
    const interchange::Exported out = interchange::moodle::write(records, examDir, topics);
    EXPECT_EQ(out.written, static_cast<int>(records.size()));
    for (const interchange::Note& n : out.notes) {
        ADD_FAILURE() << "export note at question " << n.where << ": " << n.text.toStdString();
    }
    interchange::Imported in = interchange::importBank(interchange::moodle::read(out.bytes));
    interchange::writePictures(in, pictureDir);
    for (const interchange::Note& n : in.notes) {
        ADD_FAILURE() << "import note at line " << n.where << ": " << n.text.toStdString();
    }
    EXPECT_EQ(in.topics, topics);
    return in.records.toVector();
}

void ExpectSameRecords(const std::vector<exam::ExamRecord>& got,
                       const std::vector<exam::ExamRecord>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        for (int f = 0; f < static_cast<int>(exam::kExamFields.size()); ++f) {
            const auto field = static_cast<exam::ExamField>(f);
            EXPECT_EQ(got[i].field(field).toStdString(), want[i].field(field).toStdString())
                << "question " << i + 1 << ", field " << f;
        }
        EXPECT_TRUE(got[i] == want[i]) << "question " << i + 1;
    }
}

QString Cp1252(const char* latin1) { return exam::codepage::decode(latin1, qstrlen(latin1)); }

// Every character the code page holds but the zero, in one text, with its
// line breaks as the editor stores them.
QString EveryCharacter() {
    QString all = QStringLiteral("\r\n");
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += exam::codepage::decodeByte(static_cast<unsigned char>(b));
    }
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
    QStringLiteral("\ttab first"),
    QStringLiteral("@@PLUGINFILE@@/x.png <img src=\"y\">"),
    QStringLiteral("true"),
    QStringLiteral("*"),
    Cp1252("caf\xe9 \x80 \x85 \x89 \x93quoted\x94 \x96 \x97 \x99 \x8c \x9e \x9f \xa0 \xa4 \xff"),
    Cp1252("undefined \x81 \x8d \x8f \x90 \x9d bytes"),
    QStringLiteral("control \x01\x02\x1b\x7f characters"),
};

// Every type, with each awkward text in each place.
std::vector<exam::ExamRecord> AwkwardRecords() {
    std::vector<exam::ExamRecord> records;
    const QString multiLine =
        QStringLiteral("Line one, with \"quotes\".\r\n\r\n  Line three {x} \\ :\r\nlast line\r\n");
    for (const QString& text : kAwkward) {
        const QString question = multiLine + text;
        const QString explanation = text + QStringLiteral("\r\nbecause");
        records.push_back(Record(Choice(question,
                                        {text, QStringLiteral("B ") + text, QStringLiteral("C"),
                                         text + QStringLiteral(" D"), QStringLiteral("E, e")},
                                        QStringLiteral("D"), explanation)));
        records.push_back(Record(Choice(text, {QStringLiteral("a"), text, QStringLiteral("c")},
                                        QStringLiteral("AC"), explanation)));
        records.push_back(Record(MultiAnswer(
            Choice(question, {text, QStringLiteral("2")}, QStringLiteral("B"), explanation))));
        if (!text.contains(u'\x01')) {  // a control character cannot be a short answer
            records.push_back(Record(Fill(question, text.trimmed(), explanation)));
        }
        records.push_back(Record(TrueFalse(question, text.size() % 2 == 0, explanation)));
    }
    // Texts as long as their fields.
    const QString long1000 = QString(997, u'x') + QStringLiteral("\r\ny");
    records.push_back(Record(
        Choice(long1000, {QString(255, u'a'), QString(255, u'b')}, QStringLiteral("B"), long1000)));
    records.push_back(Record(Fill(QStringLiteral("Q"), QString(100, u'*'))));
    records.push_back(Record(TrueFalse(EveryCharacter().left(1000), true, QStringLiteral("all"))));
    records.push_back(Record(Fill(QStringLiteral("Q"), QStringLiteral("a\\*b\\"))));

    return records;
}

TEST(MoodleXmlRoundTrip, EveryTypeComesBackTheSameRecord) {
    const std::vector<exam::ExamRecord> records = AwkwardRecords();
    TempDir dir;
    ExpectSameRecords(ExportAndImport(records, QString(), dir.Folder()), records);
}

QByteArray PictureBytes() {
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    return bytes;
}

// Questions with pictures, which it writes into `dir`.
std::vector<exam::ExamRecord> PictureRecords(TempDir& dir) {
    dir.WriteBytes(QStringLiteral("a & b's #1.png"), PictureBytes());
    dir.WriteBytes(QStringLiteral("plain.jpg"), "JPEG");
    return {
        Record(TrueFalse(QStringLiteral("Question with a picture,\r\ntwo lines\r\n"), false),
               QStringLiteral("a & b's #1.png")),
        Record(Fill(QStringLiteral(" leading blank"), QStringLiteral("x")),
               QStringLiteral("plain.jpg")),
        Record(TrueFalse(QStringLiteral("No picture"), true)),
    };
}

TEST(MoodleXmlRoundTrip, PicturesComeBackWithTheirNamesAndBytes) {
    TempDir dir;
    const std::vector<exam::ExamRecord> records = PictureRecords(dir);
    const QByteArray bytes = PictureBytes();
    TempDir into;
    ExpectSameRecords(ExportAndImport(records, dir.Folder(), into.Folder()), records);
    EXPECT_EQ(into.ReadBytes(QStringLiteral("a & b's #1.png")), bytes);
    EXPECT_EQ(into.ReadBytes(QStringLiteral("plain.jpg")), QByteArray("JPEG"));
}

// The sample exams, pictures and all.
TEST(MoodleXmlRoundTrip, SampleExamsComeBackTheSame) {
    for (const char* name : {"world-geography.dat", "basic-science.dat"}) {
        SCOPED_TRACE(name);
        exam::Exam exam;
        ASSERT_TRUE(
            exam::store::load(QStringLiteral(QUANDREL_BINARY_DIR "/examples/") + name, exam).ok());
        const QString examDir = QStringLiteral(QUANDREL_BINARY_DIR "/examples/");
        TempDir into;
        ExpectSameRecords(ExportAndImport(exam.questions, examDir, into.Folder()), exam.questions);
        int pictures = 0;
        for (const exam::ExamRecord& r : exam.questions) {
            const QString picture = r.trimmed(exam::ExamField::PictureFile);
            if (picture.isEmpty()) continue;
            ++pictures;
            EXPECT_EQ(into.ReadBytes(picture), ReadFile(examDir + picture))
                << picture.toStdString();
        }
        EXPECT_GT(pictures, 0);
    }
}

// The export's bytes, pinned in fixtures/moodle_export_*.xml, so that a
// change of how the file is written shows as a change of what it holds.
// QUANDREL_WRITE_GOLDEN=1 writes them afresh.
TEST(MoodleXmlRoundTrip, ExportKeepsItsBytes) {
    const QString fixtures =
        QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/interchange/moodle/fixtures/");
    TempDir pictures;
    std::vector<std::pair<QString, QByteArray>> written = {
        {QStringLiteral("awkward"), interchange::moodle::write(AwkwardRecords(), QString()).bytes},
        {QStringLiteral("pictures"),
         interchange::moodle::write(PictureRecords(pictures), pictures.Folder()).bytes},
    };
    // The sample banks as the import reads them; their pictures are drawn
    // only when the program is built, so they go without them.
    const QString examples = QStringLiteral(QUANDREL_SOURCE_DIR "/examples/");
    for (const char* name : {"world-geography", "basic-science"}) {
        const interchange::Imported in = interchange::importBank(interchange::gift::read(
            ReadFile(examples + QString::fromLatin1(name) + QStringLiteral(".gift"))));
        written.emplace_back(QString::fromLatin1(name),
                             interchange::moodle::write(in.records.toVector(), examples).bytes);
    }
    for (const auto& [name, bytes] : written) {
        SCOPED_TRACE(name.toStdString());
        const QString path = fixtures + QStringLiteral("moodle_export_%1.xml").arg(name);
        if (qEnvironmentVariableIsSet("QUANDREL_WRITE_GOLDEN")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        EXPECT_TRUE(ReadFile(path) == bytes);
    }
}

}  // namespace
