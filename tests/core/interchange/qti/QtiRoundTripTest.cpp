// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Export as a QTI package, then import the package: every question comes back
// field for field, as far as the format and the reader hold it. The rules
// below say where they do not.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>

#include "../MoodleXmlSupport.h"
#include "../TopicFixture.h"
#include "TempDir.h"
#include "core/exam/Codepage.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"
#include "core/topics/TopicsBeside.h"

namespace {

using namespace moodle_test;
using interchange::Format;

// A text as a browser lays it out from markup without character
// references: runs of blanks, tabs and lone line ends fold into one blank,
// blanks at a line's ends vanish, and so do line breaks at the end.
QString LaidOut(const QString& text) {
    QString html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            html += QStringLiteral("<br>");
            ++i;
        } else if (c == u'&') {
            html += QStringLiteral("&amp;");
        } else if (c == u'<') {
            html += QStringLiteral("&lt;");
        } else if (c == u'>') {
            html += QStringLiteral("&gt;");
        } else {
            html += c;
        }
    }
    return interchange::bank::htmlToPlain(html);
}

// What each version gives back of a record. The reader trims every text and
// the fill-in answer at both ends, as Moodle's readers do. QTI 2.1 holds
// texts as XHTML markup, which cannot keep blanks a browser folds (LaidOut);
// the fill-in answer's box stands on a line of its own after the question,
// which adds nothing to its text.
std::optional<exam::ExamRecord> Held(const exam::ExamRecord& record, Format format) {
    edit::QuestionFields f = edit::fieldsOfRecord(record);
    const auto text = [format](const QString& t) {
        return interchange::bank::trim(format == Format::Qti ? LaidOut(t) : t);
    };
    f.question = text(f.question);
    f.explanation = text(f.explanation);
    for (QString& c : f.choices) c = text(c);
    f.answers.fill = interchange::bank::trim(f.answers.fill);
    exam::ExamRecord held = exam::ExamRecord::blank();
    edit::storeQuestion(held, f, edit::buildAnswerKey(f),
                        record.trimmed(exam::ExamField::PictureFile));
    return held;
}

struct Trip {
    std::vector<exam::ExamRecord> got;
    std::vector<std::optional<exam::ExamRecord>> want;  // none for a question left out
    std::size_t draws = 0;                              // the Per runs that went out and came back
};

// Exports with the fixture's topics, each topic's questions together, and a
// Per run on each node of the fixture that has a section of its own in
// `format` and questions written under it: in QTI 2.1 parents too, in Canvas
// only the topics of questions; the first with an At least of 1, the second
// of 0, the third with none. Reading the package gives back the very Per runs
// and At least, and they stand as the blueprint of the import. Gives how many
// there were.
std::size_t ExpectBlueprintBack(const std::vector<exam::ExamRecord>& records, Format format,
                                const QString& examDir, const std::vector<bool>& left) {
    using exam::TopicPath;
    std::vector<TopicPath> together = fixtures::Topics(records.size());
    std::sort(together.begin(), together.end());
    // In the order of their sections.
    const std::vector<TopicPath> kQti21Nodes = {
        TopicPath({"<b>not bold</b> & &amp;", QStringLiteral("caf\u00e9 \u20ac"), "3/4"}),
        TopicPath({"Biology"}), TopicPath({"Input/Output"})};
    const std::vector<TopicPath> kCanvasNodes = {
        TopicPath({"Biology", "Cells"}), TopicPath({"Input/Output", "Disks {x} ~=#: a, b; \"c\""}),
        TopicPath({"top", "$course$"})};
    std::vector<TopicPath> written;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!left[i]) written.push_back(together[i]);
    }
    const std::optional<qint32> kAtLeast[] = {1, 0, std::nullopt};
    std::vector<interchange::GroupDraw> draws;
    for (const TopicPath& node : format == Format::Qti ? kQti21Nodes : kCanvasNodes) {
        if (std::any_of(written.cbegin(), written.cend(),
                        [&node](const TopicPath& t) { return t.isUnder(node); }))
            draws.push_back({node, 1, kAtLeast[draws.size() % 3]});
    }
    const interchange::Exported out =
        interchange::write(format, records, examDir, QStringLiteral("Round trip"), together, draws);
    for (const interchange::Note& n : out.notes) {
        if (!n.text.startsWith(QStringLiteral("Skipped")))
            ADD_FAILURE() << "export note at question " << n.where << ": " << n.text.toStdString();
    }
    const interchange::Imported in =
        interchange::importBank(interchange::read(Format::Qti, out.bytes));
    EXPECT_EQ(in.topics, written);
    EXPECT_TRUE(in.draws == draws) << in.draws.size() << " Per runs back of " << draws.size();
    const topics::ImportedBlueprint blueprint = topics::importedBlueprint(in);
    EXPECT_FALSE(blueprint.leftOut);
    EXPECT_EQ(blueprint.rules.size(), draws.size());
    for (std::size_t i = 0; i < std::min(draws.size(), blueprint.rules.size()); ++i) {
        EXPECT_EQ(blueprint.rules[i].perRun, draws[i].perRun);
        EXPECT_EQ(blueprint.rules[i].atLeast, draws[i].atLeast);
    }
    return draws.size();
}

// Exports with the fixture's topics, reads the package and imports what it
// read; pictures go into `pictureDir`. Nothing may be noted on the way but the
// writer's skips, and each question written comes back with its topic. Then
// the same with a blueprint (ExpectBlueprintBack).
Trip ExportAndImport(const std::vector<exam::ExamRecord>& records, Format format,
                     const QString& examDir, const QString& pictureDir) {
    Trip trip;
    const std::vector<exam::TopicPath> topics = fixtures::Topics(records.size());
    const interchange::Exported out =
        interchange::write(format, records, examDir, QStringLiteral("Round trip"), topics);
    std::vector<bool> left(records.size(), false);
    for (const interchange::Note& n : out.notes) {
        if (n.text.startsWith(QStringLiteral("Skipped"))) {
            left[static_cast<std::size_t>(n.where - 1)] = true;
        } else {
            ADD_FAILURE() << "export note at question " << n.where << ": " << n.text.toStdString();
        }
    }
    interchange::Imported in = interchange::importBank(interchange::read(Format::Qti, out.bytes));
    interchange::writePictures(in, pictureDir);
    for (const interchange::Note& n : in.notes) {
        ADD_FAILURE() << "import note at line " << n.where << ": " << n.text.toStdString();
    }
    std::vector<exam::TopicPath> written;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!left[i]) written.push_back(topics[i]);
    }
    EXPECT_EQ(in.topics, written);
    trip.draws = ExpectBlueprintBack(records, format, examDir, left);
    trip.got = in.records.toVector();
    for (std::size_t i = 0; i < records.size(); ++i) {
        trip.want.push_back(left[i] ? std::nullopt : Held(records[i], format));
    }
    return trip;
}

void ExpectHeld(const Trip& trip) {
    std::vector<exam::ExamRecord> want;
    for (const auto& w : trip.want) {
        if (w) want.push_back(*w);
    }
    ASSERT_EQ(trip.got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        for (int f = 0; f < static_cast<int>(exam::kExamFields.size()); ++f) {
            const auto field = static_cast<exam::ExamField>(f);
            EXPECT_EQ(trip.got[i].field(field).toStdString(), want[i].field(field).toStdString())
                << "question " << i + 1 << " back, field " << f;
        }
        EXPECT_TRUE(trip.got[i] == want[i]) << "question " << i + 1 << " back";
    }
}

QString Cp1252(const char* latin1) { return exam::codepage::decode(latin1, qstrlen(latin1)); }

const Format kVersions[] = {Format::Qti, Format::CanvasQti};

// Texts that markup or HTML could take for their own, blanks HTML folds, and
// the code page's characters.
const QStringList kAwkward = {
    QStringLiteral("\"double\" and 'single' quotes"),
    QStringLiteral("<b>not bold</b> & &amp; &lt; &#13; ]]> <![CDATA[ x ]]>"),
    QStringLiteral("first line\r\nsecond line\r\n\r\nfourth"),
    QStringLiteral("  two leading blanks"),
    QStringLiteral("runs  of   blanks\tand a tab "),
    QStringLiteral("blank at a line's end \r\n next"),
    QStringLiteral("$IMS-CC-FILEBASE$/x.png <img src=\"y.png\">"),
    QStringLiteral("True"),
    QStringLiteral("_____"),
    Cp1252("caf\xe9 \x80 \x85 \x89 \x93quoted\x94 \x96 \x97 \x99 \x8c \x9e \x9f \xa0 \xa4 \xff"),
    Cp1252("undefined \x81 \x8d \x8f \x90 \x9d bytes"),
};

TEST(QtiRoundTrip, EveryTypeComesBackAsTheVersionHoldsIt) {
    std::vector<exam::ExamRecord> records;
    for (const QString& text : kAwkward) {
        const QString question = QStringLiteral("Line one,\r\n  line two: ") + text;
        const QString explanation = text + QStringLiteral("\r\nbecause");
        records.push_back(Record(Choice(question,
                                        {text, QStringLiteral("B ") + text, QStringLiteral("C"),
                                         text + QStringLiteral(" D"), QStringLiteral("E, e")},
                                        QStringLiteral("D"), explanation)));
        records.push_back(Record(Choice(text, {QStringLiteral("a"), text, QStringLiteral("c")},
                                        QStringLiteral("AC"), explanation)));
        records.push_back(Record(MultiAnswer(
            Choice(question, {text, QStringLiteral("2")}, QStringLiteral("B"), explanation))));
        records.push_back(Record(Fill(question, text.left(100), explanation)));
        records.push_back(Record(TrueFalse(question, text.size() % 2 == 0, explanation)));
    }
    // Texts as long as their fields, and all five choices right.
    const QString long1000 = QString(997, u'x') + QStringLiteral("\r\ny");
    records.push_back(Record(
        Choice(long1000, {QString(255, u'a'), QString(255, u'b')}, QStringLiteral("B"), long1000)));
    records.push_back(Record(Fill(QStringLiteral("Q"), QString(100, u'&'))));
    records.push_back(Record(Choice(QStringLiteral("All five"),
                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                     QStringLiteral("d"), QStringLiteral("e")},
                                    QStringLiteral("ABCDE"))));

    for (Format format : kVersions) {
        SCOPED_TRACE(interchange::formatName(format).toStdString());
        TempDir dir;
        const Trip trip = ExportAndImport(records, format, QString(), dir.Folder());
        EXPECT_EQ(trip.draws, 3u);
        for (const auto& w : trip.want) EXPECT_TRUE(w.has_value());
        ExpectHeld(trip);
    }
}

// Canvas holds texts as HTML inside character data, so character references
// keep even a control character; QTI 2.1 leaves such a question out, with
// its note.
TEST(QtiRoundTrip, ControlCharactersComeBackFromCanvasOnly) {
    const QString control = QStringLiteral("control \x01\x02\x1b\x7f characters");
    const std::vector<exam::ExamRecord> records = {
        Record(Choice(control, {control, QStringLiteral("b")}, QStringLiteral("A"), control)),
        Record(TrueFalse(QStringLiteral("Plain"), true)),
    };
    TempDir dir;
    const Trip canvas = ExportAndImport(records, Format::CanvasQti, QString(), dir.Folder());
    EXPECT_TRUE(canvas.want[0].has_value());
    ExpectHeld(canvas);
    const Trip qti = ExportAndImport(records, Format::Qti, QString(), dir.Folder());
    EXPECT_FALSE(qti.want[0].has_value());
    ExpectHeld(qti);
}

TEST(QtiRoundTrip, PicturesComeBackWithTheirNamesAndBytes) {
    TempDir dir;
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    dir.WriteBytes(QStringLiteral("a & b's #1.png"), bytes);
    dir.WriteBytes(QStringLiteral("plain.jpg"), "JPEG");
    const std::vector<exam::ExamRecord> records = {
        Record(TrueFalse(QStringLiteral("Question with a picture,\r\ntwo lines"), false),
               QStringLiteral("a & b's #1.png")),
        Record(Fill(QStringLiteral("Same picture"), QStringLiteral("x")),
               QStringLiteral("a & b's #1.png")),
        Record(Choice(QStringLiteral("Other"), {QStringLiteral("a"), QStringLiteral("b")},
                      QStringLiteral("B")),
               QStringLiteral("plain.jpg")),
        Record(TrueFalse(QStringLiteral("No picture"), true)),
    };
    for (Format format : kVersions) {
        SCOPED_TRACE(interchange::formatName(format).toStdString());
        TempDir into;
        ExpectHeld(ExportAndImport(records, format, dir.Folder(), into.Folder()));
        EXPECT_EQ(into.ReadBytes(QStringLiteral("a & b's #1.png")), bytes);
        EXPECT_EQ(into.ReadBytes(QStringLiteral("plain.jpg")), QByteArray("JPEG"));
    }
}

// The sample exams, pictures and all.
TEST(QtiRoundTrip, SampleExamsComeBackAsTheVersionHoldsThem) {
    const QString examDir = QStringLiteral(QUANDREL_BINARY_DIR "/examples/");
    for (const char* name : {"world-geography.dat", "basic-science.dat"}) {
        exam::Exam exam;
        ASSERT_TRUE(exam::store::load(examDir + name, exam).ok()) << name;
        for (Format format : kVersions) {
            SCOPED_TRACE(name + (u' ' + interchange::formatName(format)).toStdString());
            TempDir into;
            ExpectHeld(ExportAndImport(exam.questions, format, examDir, into.Folder()));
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
}

}  // namespace
