// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>

#include "../MoodleXmlSupport.h"
#include "Notes.h"
#include "QtiSupport.h"
#include "TempDir.h"
#include "core/exam/Exam.h"
#include "core/interchange/BankFiles.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/qti/Qti.h"

namespace {

using namespace moodle_test;
using namespace qti_test;
using interchange::Exported;

const QString kQti21 = QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1");
const QString kQti12 = QStringLiteral("http://www.imsglobal.org/xsd/ims_qtiasiv1p2");
const QString kCp = QStringLiteral("http://www.imsglobal.org/xsd/imscp_v1p1");
const QString kCanvasCp = QStringLiteral("http://www.imsglobal.org/xsd/imsccv1p1/imscp_v1p1");

// Picture bytes written into the temp folder; the tests only need them to come back byte for byte
// from the package entry.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// The text of an XHTML element as the editor would hold it: <br/> as a line
// break, other markup left out.
QString Xhtml(const QByteArray& bytes, const QString& element, int index = 0) {
    // Walks the document until the index-th start element named `element`; index counts down on
    // each match, so index 0 takes the first and index 1 skips one.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != element) continue;
        if (index-- > 0) continue;
        QString text;
        // depth starts at 1 for the matched element and drops to 0 at its own end tag, so nested
        // markup is read through. A br start adds CRLF, the editor's line end; other tags and all
        // attributes add nothing, and only character data is kept.
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            switch (xml.readNext()) {
                case QXmlStreamReader::StartElement:
                    ++depth;
                    if (xml.name() == u"br") text += QStringLiteral("\r\n");
                    break;
                case QXmlStreamReader::EndElement:
                    --depth;
                    break;
                case QXmlStreamReader::Characters:
                    text += xml.text();
                    break;
                default:
                    break;
            }
        }
        return text;
    }
    // With fewer than index + 1 matches this gives a marker text rather than an empty one, so a
    // test can tell "no element" from "empty element" by plain string comparison.
    return QStringLiteral("<no %1>").arg(element);
}

// The text of every descendant named `name`, in document order, as All finds them; the parent
// itself is never included.
QStringList Values(const Node& parent, const QString& name) {
    QStringList values;
    for (const Node* n : All(parent, name)) values << n->text;
    return values;
}

// Every type; two questions share a picture, and another picture of the same
// name comes from a folder below.
class Package : public ::testing::Test {
  protected:
    // The sub folder must exist before a file is written into it. Both pictures are named "map
    // one.png" but hold different bytes, so the writer has to give the second entry another name.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.Folder()).mkdir(QStringLiteral("sub")));
        dir.WriteBytes(QStringLiteral("map one.png"), kPng);
        dir.WriteBytes(QStringLiteral("sub/map one.png"), "other bytes");
        // Six records in the order the tests index them: single choice with a picture,
        // multi-answer with line ends at both ends, fill-in with a leading blank in its answer,
        // true/false with no explanation, true/false reusing the first picture, and a choice with
        // the picture from sub.
        records = {
            Record(
                Choice(QStringLiteral("Which city is the capital of France?"),
                       {QStringLiteral("Berlin"), QStringLiteral("Paris"), QStringLiteral("Rome")},
                       QStringLiteral("B"), QStringLiteral("Paris & more < \"so\"")),
                QStringLiteral("map one.png")),
            Record(Choice(QStringLiteral("\r\nWhich numbers are prime?\r\n\r\nTick all.\r\n"),
                          {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("<9>"), QStringLiteral("10")},
                          QStringLiteral("AB"), QStringLiteral("2 and 3."))),
            // A record keeps no trailing blank; the leading one goes out.
            Record(Fill(QStringLiteral("Type 2*3:"), QStringLiteral(" 6"))),
            Record(TrueFalse(QStringLiteral("The earth is flat."), false, QString())),
            Record(TrueFalse(QStringLiteral("Is this Paris?"), true),
                   QStringLiteral("map one.png")),
            Record(Choice(QStringLiteral("And this?"),
                          {QStringLiteral("Yes"), QStringLiteral("No")}, QStringLiteral("A")),
                   QStringLiteral("sub/map one.png")),
        };
    }

    // Owns the folder the pictures sit in for the test's lifetime; records are read from it
    // relative to this folder.
    TempDir dir;
    std::vector<exam::ExamRecord> records;
};

TEST_F(Package, Qti21HoldsAnItemPerQuestionATestNamingThemAndThePictures) {
    // No topics are passed, so every item lands in the one section checked below.
    const Exported out =
        interchange::qti::write(records, dir.Folder(), QStringLiteral("Geography"));
    // written and skipped count questions; notes must stay empty for a package with nothing left
    // out.
    EXPECT_EQ(out.written, 6);
    EXPECT_EQ(out.skipped, 0);
    EXPECT_TRUE(out.notes.empty()) << NotesOf(out.notes).toStdString();
    // Nothing of the clock goes in: the same questions make the same bytes.
    EXPECT_EQ(interchange::qti::write(records, dir.Folder(), QStringLiteral("Geography")).bytes,
              out.bytes);

    // Unzip reads the archive with libzip, so the entries are checked apart from the writer's own
    // reader.
    const std::map<QString, QByteArray> entries = Unzip(out.bytes);
    const std::map<QString, Resource> resources = ExpectSoundPackage(entries, kCp);
    // Ten entries: the manifest, the test, six items, and two pictures, since the shared picture
    // is stored once.
    EXPECT_EQ(entries.size(), 10u);  // manifest, test, six items, two pictures
    // The first picture keeps its name; the one of the same name from sub is stored as "map
    // one-2.png".
    EXPECT_EQ(entries.at(QStringLiteral("images/map one.png")), kPng);
    EXPECT_EQ(entries.at(QStringLiteral("images/map one-2.png")), QByteArray("other bytes"));

    // The test: one section naming every item, in order.
    ASSERT_EQ(resources.count(QStringLiteral("RES-TEST")), 1u);
    // The test resource is looked up by its fixed identifier; its dependencies name the item
    // resources in test order, and the loops below use index i into them.
    const Resource& test = resources.at(QStringLiteral("RES-TEST"));
    EXPECT_EQ(test.type, QStringLiteral("imsqti_test_xmlv2p1"));
    EXPECT_EQ(test.dependencies.size(), 6);
    const QByteArray testBytes = entries.at(test.href);
    EXPECT_EQ(RootNamespace(testBytes), kQti21);
    const Node testRoot = ParseXml(testBytes);
    EXPECT_EQ(testRoot.name, QStringLiteral("assessmentTest"));
    EXPECT_EQ(testRoot.attributes.value(QStringLiteral("title")), QStringLiteral("Geography"));
    ASSERT_EQ(All(testRoot, QStringLiteral("assessmentSection")).size(), 1u);
    // The refs come in record order, so items[i] is the item of records[i] in every later loop.
    const std::vector<const Node*> refs = All(testRoot, QStringLiteral("assessmentItemRef"));
    ASSERT_EQ(refs.size(), 6u);

    std::vector<QByteArray> items;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const QString href = refs[i]->attributes.value(QStringLiteral("href"));
        ASSERT_EQ(entries.count(href), 1u) << href.toStdString();
        items.push_back(entries.at(href));
        EXPECT_EQ(RootNamespace(items[i]), kQti21);
        const Node item = ParseXml(items[i]);
        EXPECT_EQ(item.name, QStringLiteral("assessmentItem"));
        EXPECT_EQ(item.attributes.value(QStringLiteral("identifier")),
                  refs[i]->attributes.value(QStringLiteral("identifier")));
        // The i-th dependency of the test must be the item resource whose href the i-th ref names,
        // tying manifest and test together.
        const Resource& r = resources.at(test.dependencies[static_cast<qsizetype>(i)]);
        EXPECT_EQ(r.type, QStringLiteral("imsqti_item_xmlv2p1"));
        EXPECT_EQ(r.href, href);
    }

    // Each type as its interaction, with its right response.
    struct Want {
        // The interaction element expected, its maxChoices attribute (empty where the element has
        // none), the simpleChoice texts and the values of the correct response.
        const char* interaction;
        const char* maxChoices;
        QStringList choices;
        QStringList correct;
    };
    // Worked values: the multi-answer allows "5", its number of choices; the fill-in has no
    // maxChoices so the attribute reads empty; true/false uses TRUE/FALSE as identifiers while
    // choices use letters; the fill-in answer keeps its leading blank " 6".
    const Want want[] = {
        {"choiceInteraction", "1", {"Berlin", "Paris", "Rome"}, {"B"}},
        {"choiceInteraction", "5", {"2", "3", "4", "<9>", "10"}, {"A", "B"}},
        {"textEntryInteraction", "", {}, {" 6"}},
        {"choiceInteraction", "1", {"True", "False"}, {"FALSE"}},
        {"choiceInteraction", "1", {"True", "False"}, {"TRUE"}},
        {"choiceInteraction", "1", {"Yes", "No"}, {"A"}},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Node item = ParseXml(items[i]);
        // First takes the first descendant of that name, so an item with a second interaction
        // would still pass on the first.
        const Node* interaction = First(item, QString::fromLatin1(want[i].interaction));
        ASSERT_TRUE(interaction);
        EXPECT_EQ(interaction->attributes.value(QStringLiteral("maxChoices")),
                  QString::fromLatin1(want[i].maxChoices));
        EXPECT_EQ(Values(item, QStringLiteral("simpleChoice")), want[i].choices);
        // The values inside the first responseDeclaration are the correct response; for the
        // multi-answer that is two values, A and B.
        const Node* declaration = First(item, QStringLiteral("responseDeclaration"));
        ASSERT_TRUE(declaration);
        EXPECT_EQ(Values(*declaration, QStringLiteral("value")), want[i].correct);
    }
    // Line breaks as <br/>, and nothing of the layout's indenting.
    EXPECT_EQ(Xhtml(items[1], QStringLiteral("div")),
              QStringLiteral("\r\nWhich numbers are prime?\r\n\r\nTick all.\r\n"));
    // The explanation goes out as modalFeedback; reading it as XHTML gives back the ampersand,
    // angle bracket and quotes unescaped.
    EXPECT_EQ(Xhtml(items[0], QStringLiteral("modalFeedback")),
              QStringLiteral("Paris & more < \"so\""));
    // An empty explanation yields no modalFeedback at all, which the marker text of Xhtml shows.
    EXPECT_EQ(Xhtml(items[3], QStringLiteral("modalFeedback")),
              QStringLiteral("<no modalFeedback>"))
        << "no explanation, no feedback";

    // The pictures: an <img> in the item, the file in the package, listed
    // once as a resource the item needs.
    const QString pictureOf[] = {"images/map one.png",  "", "", "", "images/map one.png",
                                 "images/map one-2.png"};
    // pictureOf[i] is the entry path each item's picture must point at; items 0 and 4 share one
    // entry, and an empty path means no img and no dependency.
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Node item = ParseXml(items[i]);
        const Node* img = First(item, QStringLiteral("img"));
        const Resource& r = resources.at(test.dependencies[static_cast<qsizetype>(i)]);
        if (pictureOf[i].isEmpty()) {
            EXPECT_FALSE(img);
            EXPECT_TRUE(r.dependencies.isEmpty());
            continue;
        }
        ASSERT_TRUE(img);
        // The src is percent-decoded before comparing, since the blank in the file name may be
        // encoded.
        EXPECT_EQ(QUrl::fromPercentEncoding(img->attributes.value("src").toUtf8()), pictureOf[i]);
        ASSERT_EQ(r.dependencies.size(), 1);
        // Each item with a picture needs exactly one resource, and that resource lists only the
        // picture's entry.
        EXPECT_EQ(resources.at(r.dependencies[0]).files, QStringList{pictureOf[i]});
    }
}

// Goes through exportQuestions, which also writes the file; the header record is blank, so the
// title must come from the exam file's name without its extension.
TEST_F(Package, CanvasHoldsOneAssessmentOfTheExamsNameWithCanvasTypes) {
    // The exam's name names the assessment; without one, the exam's file.
    exam::Exam exam;
    exam.file = dir.Path(QStringLiteral("Routing basics.dat"));
    exam.headerRecord = exam::ExamRecord::blank();
    exam.questions = records;
    const interchange::BankExport written = interchange::exportQuestions(
        exam, interchange::Format::CanvasQti, dir.Path(QStringLiteral("canvas.zip")));
    // written.written reports whether the export succeeded; the status message explains a failure.
    ASSERT_TRUE(written.written) << written.status.message().toStdString();
    const Exported& out = written.exported;
    EXPECT_EQ(out.written, 6);
    EXPECT_TRUE(out.notes.empty()) << NotesOf(out.notes).toStdString();
    // The file on disk holds exactly the returned bytes.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("canvas.zip")), out.bytes);

    const std::map<QString, QByteArray> entries = Unzip(out.bytes);
    const std::map<QString, Resource> resources = ExpectSoundPackage(entries, kCanvasCp);
    // Five entries: Canvas puts all items in one assessment file, next to the manifest, a settings
    // file and the two pictures.
    EXPECT_EQ(entries.size(), 5u);  // manifest, assessment, settings, two pictures
    // The assessment is found by its resource type; its single dependency is the settings file,
    // whose title must match the assessment's.
    const auto assessment = std::find_if(resources.begin(), resources.end(), [](const auto& r) {
        return r.second.type == u"imsqti_xmlv1p2";
    });
    ASSERT_NE(assessment, resources.end());
    const QByteArray bytes = entries.at(assessment->second.href);
    EXPECT_EQ(RootNamespace(bytes), kQti12);
    const Node root = ParseXml(bytes);
    EXPECT_EQ(root.name, QStringLiteral("questestinterop"));
    ASSERT_EQ(All(root, QStringLiteral("assessment")).size(), 1u);
    EXPECT_EQ(First(root, QStringLiteral("assessment"))->attributes.value(QStringLiteral("title")),
              QStringLiteral("Routing basics"));
    ASSERT_EQ(assessment->second.dependencies.size(), 1);
    const QByteArray settings = entries.at(resources.at(assessment->second.dependencies[0]).href);
    EXPECT_EQ(First(ParseXml(settings), QStringLiteral("title"))->text,
              QStringLiteral("Routing basics"));

    // The question_type entry, the response's rcardinality, the idents of its labels, and the
    // full-score condition flattened to a line.
    struct Want {
        const char* type;
        const char* cardinality;
        QStringList labels;
        const char* condition;  // the right response as the scoring reads it
    };
    // The multi-answer condition names every label, with the wrong ones negated: A and B right, C,
    // D and E under not. The short answer's condition keeps the leading blank " 6".
    const Want want[] = {
        {"multiple_choice_question", "Single", {"A", "B", "C"}, "B"},
        {"multiple_answers_question",
         "Multiple",
         {"A", "B", "C", "D", "E"},
         "A B not C not D not E"},
        {"short_answer_question", "Single", {"answer1"}, " 6"},
        {"true_false_question", "Single", {"TRUE", "FALSE"}, "FALSE"},
        {"true_false_question", "Single", {"TRUE", "FALSE"}, "TRUE"},
        {"multiple_choice_question", "Single", {"A", "B"}, "A"},
    };
    const std::vector<const Node*> items = All(root, QStringLiteral("item"));
    ASSERT_EQ(items.size(), 6u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Node& item = *items[i];
        const Node* field = First(item, QStringLiteral("qtimetadatafield"));
        ASSERT_TRUE(field);
        EXPECT_EQ(Values(*field, QStringLiteral("fieldlabel")),
                  QStringList{QStringLiteral("question_type")});
        EXPECT_EQ(Values(*field, QStringLiteral("fieldentry")),
                  QStringList{QString::fromLatin1(want[i].type)});
        // The fill-in, item index 2, is the only one answered as text (response_str); every other
        // type answers by label (response_lid).
        const Node* response =
            First(item, i == 2 ? QStringLiteral("response_str") : QStringLiteral("response_lid"));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->attributes.value(QStringLiteral("rcardinality")),
                  QString::fromLatin1(want[i].cardinality));
        QStringList labels;
        for (const Node* l : All(*response, QStringLiteral("response_label")))
            labels << l->attributes.value(QStringLiteral("ident"));
        EXPECT_EQ(labels, want[i].labels);
        // The condition that sets the full score.
        const Node* full = nullptr;
        // The last respcondition that holds a setvar is taken as the one giving the full score.
        for (const Node* c : All(item, QStringLiteral("respcondition"))) {
            if (!All(*c, QStringLiteral("setvar")).empty()) full = c;
        }
        ASSERT_TRUE(full);
        QStringList condition;
        for (const Node* v : All(*full, QStringLiteral("varequal"))) {
            condition << v->text;
        }
        // Each not wraps a varequal whose text is already in the list; its entry is replaced by
        // "not " plus that text. With varequal texts A B C D E and nots around C, D and E the line
        // becomes "A B not C not D not E".
        for (const Node* n : All(*full, QStringLiteral("not")))
            condition.replace(condition.indexOf(n->children.at(0).text),
                              QStringLiteral("not ") + n->children.at(0).text);
        EXPECT_EQ(condition.join(u' '), QString::fromLatin1(want[i].condition));
        EXPECT_EQ(Values(*full, QStringLiteral("setvar")), QStringList{QStringLiteral("100")});
    }

    // Texts are HTML that gives back exactly what the editor holds.
    const Node& first = *items[0];
    // The first item's mattext elements come in this order: question, its three choices, then the
    // explanation.
    const QStringList texts = Values(first, QStringLiteral("mattext"));
    ASSERT_EQ(texts.size(), 5);  // question, three choices, explanation
    bool dropped = false;
    // htmlToPlain must give back exactly the editor's text from the HTML the writer made.
    EXPECT_EQ(interchange::bank::htmlToPlain(texts[0], &dropped),
              QStringLiteral("Which city is the capital of France?"));
    EXPECT_EQ(interchange::bank::htmlToPlain(texts[4]), QStringLiteral("Paris & more < \"so\""));
    // The true/false without an explanation gets no itemfeedback.
    EXPECT_TRUE(All(*items[3], QStringLiteral("itemfeedback")).empty());

    // Pictures: Canvas's file base stands for web_resources/.
    const QString pictureOf[] = {"map one.png", "", "", "", "map one.png", "map one-2.png"};
    // Canvas resolves this prefix to web_resources/, so an src under it maps to an entry under
    // web_resources/images/.
    const QString base = QStringLiteral("$IMS-CC-FILEBASE$/images/");
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString question = Values(*items[i], QStringLiteral("mattext")).at(0);
        const qsizetype at = question.indexOf(QStringLiteral("<img src=\""));
        if (pictureOf[i].isEmpty()) {
            EXPECT_EQ(at, -1);
            continue;
        }
        ASSERT_GE(at, 0) << question.toStdString();
        // at + 10 skips the ten characters of `<img src="`; section then takes the text up to the
        // next quote.
        const QString src = question.mid(at + 10).section(u'"', 0, 0);
        ASSERT_TRUE(src.startsWith(base)) << src.toStdString();
        const QString entry = QStringLiteral("web_resources/images/") +
                              QUrl::fromPercentEncoding(src.mid(base.size()).toUtf8());
        EXPECT_EQ(entry, QStringLiteral("web_resources/images/") + pictureOf[i]);
        // Item index 5 must read the bytes of sub/map one.png, showing the renamed entry holds the
        // picture from sub.
        EXPECT_EQ(entries.at(entry), dir.ReadBytes(i == 5 ? "sub/map one.png" : "map one.png"));
    }
}

// XML 1.0 holds no control character but tab and line ends. QTI 2.1 holds
// every text as markup; Canvas holds texts as HTML, where a character
// reference keeps one, and only the short answer as plain text.
// The sections of a test or an assessment as one line: a section as its title,
// its selection in brackets (and its At least after ">="), and what it holds
// in braces, an item as the last digit of its identifier.
QString Outline(const Node& section) {
    // Recurses into each child section, so nested sections appear as nested braces.
    QStringList parts;
    for (const Node& c : section.children) {
        if (c.name == u"assessmentSection" || c.name == u"section") {
            QString selection;
            for (const Node& s : c.children) {
                std::vector<const Node*> atLeast;
                // QTI 2.1 keeps the count in the select attribute and the At least in an atLeast
                // element inside the selection.
                if (s.name == u"selection") {
                    selection = s.attributes.value(QStringLiteral("select"));
                    atLeast = All(s, QStringLiteral("atLeast"));
                }
                // Canvas keeps the count in selection_number, shown as "?" when there is none, and
                // the At least in quandrel_at_least.
                if (s.name == u"selection_ordering") {
                    const std::vector<const Node*> numbers =
                        All(s, QStringLiteral("selection_number"));
                    selection = numbers.empty() ? QStringLiteral("?") : numbers.front()->text;
                    atLeast = All(s, QStringLiteral("quandrel_at_least"));
                }
                if (!atLeast.empty()) selection += QStringLiteral(">=") + atLeast.front()->text;
            }
            // Brackets only appear for a section that has a selection, so "A{...}" means no Per
            // run.
            if (!selection.isEmpty()) selection = u'[' + selection + u']';
            parts << c.attributes.value(QStringLiteral("title")) + selection + u'{' + Outline(c) +
                         u'}';
        } else if (c.name == u"assessmentItemRef" || c.name == u"item") {
            // Items are named by ident in Canvas and by identifier in QTI 2.1; only the last
            // character is kept, which is the question's digit for these six.
            const QString id = c.attributes.value(c.name == u"item" ? QStringLiteral("ident")
                                                                    : QStringLiteral("identifier"));
            parts << id.right(1);
        }
    }
    return parts.join(u' ');
}

// A topic's questions apart in the exam keep their places: each run of them
// has its section (QTI 2.1, a section for each level) or its group (Canvas,
// titled with the path, with no selection: it asks all of its questions).
TEST_F(Package, TopicsAreSectionsInPlaceOfEachRunOfTheirQuestions) {
    using exam::TopicPath;
    // Questions 1, 2 and 5 share a topic but are apart, so A/B/C has two runs; questions 3 and 6
    // have no topic and stand at the top level.
    const std::vector<TopicPath> topics = {
        TopicPath({"A", "B/C"}), TopicPath({"A", "B/C"}), TopicPath(),
        TopicPath({"A", "D"}),   TopicPath({"A", "B/C"}), TopicPath()};

    const Exported qti21 = interchange::qti::write(records, dir.Folder(), "T", topics);
    const Node test = ParseXml(Unzip(qti21.bytes).at(QStringLiteral("test.xml")));
    const Node* top = First(test, QStringLiteral("assessmentSection"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->attributes.value(QStringLiteral("visible")), QStringLiteral("false"));
    // The outer section is not shown to a candidate. A comes twice because question 3 splits its
    // run, and a level name with a slash is kept whole in QTI 2.1.
    EXPECT_EQ(Outline(*top), QStringLiteral("A{B/C{1 2}} 3 A{D{4} B/C{5}} 6"));
    QSet<QString> scope;
    // Repeating sections for the same topic must still give every identifier once.
    ExpectUniqueIdentifiers(test, scope, QStringLiteral("test.xml"));

    const Exported canvas = interchange::qti::writeCanvas(records, dir.Folder(), "T", topics);
    QByteArray assessment;
    for (const auto& [name, bytes] : Unzip(canvas.bytes)) {
        if (name.endsWith(QStringLiteral(".xml")) && bytes.contains("<questestinterop"))
            assessment = bytes;
    }
    const Node root = ParseXml(assessment);
    const Node* rootSection = First(root, QStringLiteral("section"));
    ASSERT_NE(rootSection, nullptr);
    // Canvas titles each group with the whole path, and a slash inside a level name is doubled so
    // the path still splits, as "A/B//C" shows.
    EXPECT_EQ(Outline(*rootSection), QStringLiteral("A/B//C{1 2} 3 A/D{4} A/B//C{5} 6"));
    // No selection_number means each group asks all of its questions.
    EXPECT_TRUE(Values(root, QStringLiteral("selection_number")).isEmpty());
    const QStringList labels = Values(root, QStringLiteral("fieldlabel"));
    const QStringList entries = Values(root, QStringLiteral("fieldentry"));
    ASSERT_EQ(labels.size(), entries.size());
    // This metadata entry marks the group titles as paths in the form just shown.
    EXPECT_EQ(entries.value(labels.indexOf(QStringLiteral("quandrel_topics"))),
              QStringLiteral("file-form"));

    // Without topics, nothing marks the titles as paths.
    const Exported plain = interchange::qti::writeCanvas(records, dir.Folder(), "T");
    // With no topics nothing of the program's own marking appears in any entry.
    for (const auto& [name, bytes] : Unzip(plain.bytes)) EXPECT_FALSE(bytes.contains("quandrel"));
}

// A Per run is the selection of its node's section or group, where the node
// has one of its own, its At least inside: QTI 2.1 nests a parent's, Canvas
// has none for a parent; neither has one for a topic whose questions are
// apart, or a node with no questions. Each Per run left out is noted, and its
// At least with it.
TEST_F(Package, PerRunsAreSelectionsOfTheSectionsOfTheirNodes) {
    using exam::TopicPath;
    // Topic A holds questions 1 to 3 in one run, with A/B as a run of its own; D holds questions 4
    // and 6, split by question 5.
    const std::vector<TopicPath> topics = {TopicPath({"A", "B"}), TopicPath({"A", "B"}),
                                           TopicPath({"A", "C"}), TopicPath({"D"}),
                                           TopicPath(),           TopicPath({"D"})};
    // Draws with a Per run and an At least for A, A/B and D, and a Per run alone for Z, which has
    // no questions.
    const std::vector<interchange::GroupDraw> draws = {{TopicPath({"A"}), 2, 1},
                                                       {TopicPath({"A", "B"}), 1, 0},
                                                       {TopicPath({"D"}), 1, 1},
                                                       {TopicPath({"Z"}), 1}};
    // A node marked "+" had an At least.
    const auto leftOut = [](std::initializer_list<const char*> nodes) {
        // Builds the notes expected for each left-out node, all at question 0; a trailing "+"
        // picks the wording that also names the At least.
        QStringList lines;
        for (const char* n : nodes) {
            QString node = QString::fromUtf8(n);
            lines << (node.endsWith(u'+')
                          ? QStringLiteral("0: The Per run and At least of \"%1\" were left out: "
                                           "its questions are not together in a group of their "
                                           "own")
                                .arg(node.chopped(1))
                          : QStringLiteral("0: The Per run of \"%1\" was left out: its questions "
                                           "are not together in a group of their own")
                                .arg(node));
        }
        return lines.join(u'\n').toStdString();
    };

    const Exported qti21 = interchange::qti::write(records, dir.Folder(), "T", topics, draws);
    // QTI 2.1 keeps A and A/B, whose questions are together, and drops D, split by question 5, and
    // Z, which has no questions.
    EXPECT_EQ(NotesOf(qti21.notes).toStdString(), leftOut({"D+", "Z"}));
    const Node test = ParseXml(Unzip(qti21.bytes).at(QStringLiteral("test.xml")));
    const Node* top = First(test, QStringLiteral("assessmentSection"));
    ASSERT_NE(top, nullptr);
    // A nests A/B's selection inside its own; C and both D sections carry none.
    EXPECT_EQ(Outline(*top), QStringLiteral("A[2>=1]{B[1>=0]{1 2} C{3}} D{4} 5 D{6}"));

    // Gives an empty Node when no entry holds a questestinterop document.
    const auto assessmentOf = [](const Exported& out) {
        for (const auto& [name, bytes] : Unzip(out.bytes)) {
            if (name.endsWith(QStringLiteral(".xml")) && bytes.contains("<questestinterop"))
                return ParseXml(bytes);
        }
        return Node();
    };
    const Exported canvas =
        interchange::qti::writeCanvas(records, dir.Folder(), "T", topics, draws);
    // Canvas also drops A, because a parent has no group of its own there.
    EXPECT_EQ(NotesOf(canvas.notes).toStdString(), leftOut({"A+", "D+", "Z"}));
    const Node root = assessmentOf(canvas);
    const Node* rootSection = First(root, QStringLiteral("section"));
    ASSERT_NE(rootSection, nullptr);
    // Only A/B keeps its selection; A/C and D are plain groups.
    EXPECT_EQ(Outline(*rootSection), QStringLiteral("A/B[1>=0]{1 2} A/C{3} D{4} 5 D{6}"));

    // Without topics, no Per run has a place.
    const Exported plain =
        interchange::qti::writeCanvas(records, dir.Folder(), "T", {}, {{TopicPath({"A"}), 1}});
    EXPECT_EQ(NotesOf(plain.notes).toStdString(), leftOut({"A"}));
    EXPECT_EQ(plain.written, 6);
}

// The bell character sits in a different field of each of the first four questions.
TEST(QtiPackages, SkipWhatXmlCannotHoldWithANote) {
    const QString bell = QStringLiteral("ring \x07 bell");
    const std::vector<exam::ExamRecord> records = {
        Record(Choice(bell, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("A"))),
        Record(Choice(QStringLiteral("Q"), {QStringLiteral("a"), bell}, QStringLiteral("A"))),
        Record(TrueFalse(QStringLiteral("Q"), true, bell)),
        Record(Fill(QStringLiteral("Q"), bell)),
        Record(Choice(QStringLiteral("Q"), {QStringLiteral("only")}, QStringLiteral("A"))),
        Record(TrueFalse(QStringLiteral("Fine"), true)),
    };
    // Notes are numbered by question; question 5 has a single choice, which gets its own note.
    const char* kMarkupNotes =
        "1: Skipped: the question holds a control character, which XML cannot hold\n"
        "2: Skipped: choice B holds a control character, which XML cannot hold\n"
        "3: Skipped: the explanation holds a control character, which XML cannot hold\n"
        "4: Skipped: the answer holds a control character, which XML cannot hold\n"
        "5: QTI needs at least two choices";
    // The expected counts: two items written and four skipped.
    const Exported qti = interchange::qti::write(records, QString(), QStringLiteral("T"));
    EXPECT_EQ(NotesOf(qti.notes).toStdString(), kMarkupNotes);
    EXPECT_EQ(qti.written, 2);
    EXPECT_EQ(qti.skipped, 4);
    ExpectSoundPackage(Unzip(qti.bytes), kCp);
    EXPECT_EQ(Unzip(qti.bytes).size(), 4u);  // manifest, test, two items

    // Canvas keeps the control character through character references in the question, the choice
    // and the explanation; only the fill-in answer, plain text there, is skipped.
    const Exported canvas = interchange::qti::writeCanvas(records, QString(), QStringLiteral("T"));
    EXPECT_EQ(NotesOf(canvas.notes).toStdString(),
              "4: Skipped: the answer holds a control character, which XML cannot hold\n"
              "5: QTI needs at least two choices");
    EXPECT_EQ(canvas.written, 5);
    const std::map<QString, QByteArray> entries = Unzip(canvas.bytes);
    ExpectSoundPackage(entries, kCanvasCp);
    QStringList texts;
    for (const auto& [name, bytes] : entries) {
        if (RootNamespace(bytes) != kQti12) continue;
        for (const QString& html : Values(ParseXml(bytes), QStringLiteral("mattext")))
            texts << interchange::bank::htmlToPlain(html);
    }
    // Three decoded texts equal the bell text: question 1's question, question 2's choice B and
    // question 3's explanation.
    EXPECT_EQ(texts.count(bell), 3) << texts.join(u'|').toStdString();
}

// Canvas knows a quiz again by its identifier: the same exam has the same one
// in every run of the program (not one from a hash seeded afresh in each
// run), and another exam another.
TEST(QtiPackages, CanvasNamesAnExamAlikeInEveryRun) {
    const std::vector<exam::ExamRecord> records = {Record(TrueFalse(QStringLiteral("Fine"), true))};
    // Writes one question under the title and gives the ident of the assessment in the first QTI
    // 1.2 document, or an empty string when none is found.
    const auto identifier = [&records](const QString& title) {
        const Exported out = interchange::qti::writeCanvas(records, QString(), title);
        for (const auto& [name, bytes] : Unzip(out.bytes)) {
            if (RootNamespace(bytes) != kQti12) continue;
            const Node root = ParseXml(bytes);
            const Node* assessment = First(root, QStringLiteral("assessment"));
            return assessment ? assessment->attributes.value(QStringLiteral("ident")) : QString();
        }
        return QString();
    };
    const QString routing = identifier(QStringLiteral("Routing"));
    // A fixed expected value: an identifier drawn from a hash seeded anew in each run would fail
    // this comparison.
    EXPECT_EQ(routing.toStdString(), "g307e8922b5b32706");
    // Another title must give another identifier.
    EXPECT_NE(identifier(QStringLiteral("Switching")), routing);
}

}  // namespace
