// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where each format's reader finds a question's topic, and what the import
// counts of them.
#include <gtest/gtest.h>

#include <QStringList>

#include "ZipFiles.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

using namespace interchange;

namespace {

// Each question read, as its label or first words and its topic in file form.
QStringList Topics(const Parsed& p) {
    QStringList out;
    for (const Question& q : p.questions) {
        // A question with no label is named by its text up to the first blank, so GIFT's "First
        // {T}" shows as "First" while the QTI items below show their titles.
        const QString name = q.label.isEmpty() ? q.fields.question.section(u' ', 0, 0) : q.label;
        // The topic is joined in file form, where "/" parts levels and "//" is a slash inside one
        // level; a question with no topic leaves nothing after the "=", as in "First=".
        out << name + u'=' + q.topic.fileForm();
    }
    return out;
}

// GIFT reading: each $CATEGORY line sets the topic of the questions after it until the next one,
// and questions before any category have none.
TEST(TopicsRead, GiftCategoryLinesSetTheTopicOfTheQuestionsAfterThem) {
    const Parsed p = read(Format::Gift,
                          "First {T}\n\n"
                          "$CATEGORY: $course$/top/Default for Biology 101/Cells//Tissue\n\n"
                          "Second {T}\n\n"
                          "Third {F}\n\n"
                          "// a comment, then a category on the question's own first line\n"
                          "$CATEGORY: Chemistry/Acids\n"
                          "Fourth {T}\n\n"
                          "$CATEGORY: $course$/top\n\n"
                          "Fifth {T}\n");
    // Tracing the categories: "$course$/top/Default for Biology 101/Cells//Tissue" loses its
    // "$course$", "top" and "Default for" levels and keeps one level "Cells/Tissue". The "//"
    // comment line does not stop "Chemistry/Acids" from reaching Fourth on the next line.
    // "$course$/top" alone leaves Fifth with no topic.
    EXPECT_EQ(Topics(p), (QStringList{"First=", "Second=Cells//Tissue", "Third=Cells//Tissue",
                                      "Fourth=Chemistry/Acids", "Fifth="}));
    // Category lines are neither noted nor counted as skipped questions.
    EXPECT_TRUE(p.notes.empty());
    EXPECT_EQ(p.skipped, 0);
}

// Moodle XML reading: a category is a question entry of type "category", and it sets the topic of
// the real questions after it.
TEST(TopicsRead, MoodleCategoryEntriesSetTheTopicOfTheQuestionsAfterThem) {
    // Builds a plain-text true/false question whose text is `text`, so Topics names it by that
    // word.
    const auto question = [](const char* text) {
        return QByteArray(
                   "<question type=\"truefalse\"><questiontext format=\"plain_text\"><text>") +
               text +
               "</text></questiontext><answer fraction=\"100\"><text>true</text></answer>"
               "<answer fraction=\"0\"><text>false</text></answer></question>";
    };
    // Builds a category entry whose path is `path`, with an empty info text.
    const auto category = [](const char* path) {
        return QByteArray("<question type=\"category\"><category><text>") + path +
               "</text></category><info format=\"html\"><text></text></info></question>";
    };
    const Parsed p =
        read(Format::MoodleXml,
             "<?xml version=\"1.0\"?><quiz>" + question("First") +
                 category("$course$/top/Physics/Input//Output") + question("Second") +
                 category("$system$/top/Default for System") + question("Third") + "</quiz>");
    // The "$course$/top" prefix is dropped, and the "//" keeps "Input/Output" one level under
    // Physics. "$system$/top/Default for System" leaves nothing, so Third has no topic.
    EXPECT_EQ(Topics(p), (QStringList{"First=", "Second=Physics/Input//Output", "Third="}));
    EXPECT_TRUE(p.notes.empty());
}

// CSV reading: the topic column is already in file form. An empty cell gives no topic, and blanks
// around each level are trimmed, so " Physics / Optics " becomes Physics, then Optics.
TEST(TopicsRead, CsvTopicColumnIsInFileForm) {
    const Parsed with = read(Format::Csv,
                             "type,question,A,B,answer,topic\n"
                             "TF,First,,,T,Physics/Input//Output\n"
                             "TF,Second,,,T,\n"
                             "TF,Third,,,T,\" Physics / Optics \"\n");
    EXPECT_EQ(Topics(with),
              (QStringList{"First=Physics/Input//Output", "Second=", "Third=Physics/Optics"}));
    EXPECT_TRUE(with.notes.empty());
    // The column is optional.
    const Parsed without = read(Format::Csv, "type,question,answer\nTF,First,T\n");
    // With no topic column, every row gets no topic and reading does not fail.
    EXPECT_EQ(Topics(without), QStringList{"First="});
}

// Builds a QTI 2.1 single-choice item whose identifier and title are both `title`, with "a" as the
// right choice. The title is what Topics prints as its name.
QByteArray Item21(const QByteArray& title) {
    return "<?xml version=\"1.0\"?><assessmentItem "
           "xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\""
           " identifier=\"" +
           title + "\" title=\"" + title +
           "\"><responseDeclaration identifier=\"R\" cardinality=\"single\" "
           "baseType=\"identifier\"><correctResponse><value>a</value></correctResponse>"
           "</responseDeclaration><itemBody><choiceInteraction responseIdentifier=\"R\" "
           "maxChoices=\"1\"><simpleChoice identifier=\"a\">A</simpleChoice><simpleChoice "
           "identifier=\"b\">B</simpleChoice></choiceInteraction></itemBody></assessmentItem>";
}

// QTI 2.1 reading: each visible section title adds a level below its parent's. A section with
// visible="false" adds no level, but its items still take the topic of the sections around it.
TEST(TopicsRead, Qti21SectionsMakeTheLevelsButHiddenOnesOnlyGroup) {
    const QByteArray test =
        "<assessmentTest xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"t\">"
        "<testPart identifier=\"p\">"
        "<assessmentSection identifier=\"s\" title=\"Physics\" visible=\"true\">"
        "<assessmentItemRef identifier=\"a\" href=\"a.xml\"/>"
        "<assessmentSection identifier=\"s2\" title=\"Input/Output\" visible=\"true\">"
        "<assessmentItemRef identifier=\"b\" href=\"b.xml\"/>"
        "</assessmentSection>"
        "<assessmentSection identifier=\"s3\" title=\"Hidden\" visible=\"false\">"
        "<assessmentItemRef identifier=\"c\" href=\"c.xml\"/>"
        "</assessmentSection>"
        "</assessmentSection>"
        "<assessmentSection identifier=\"s4\" title=\"Hidden\" visible=\"false\">"
        "<assessmentItemRef identifier=\"d\" href=\"d.xml\"/>"
        "</assessmentSection></testPart></assessmentTest>";
    // The manifest lists the items before the test that places them, and one
    // item the test does not name.
    const Parsed p = read(Format::Qti, zipfiles::Package({{"a.xml", Item21("A")},
                                                          {"b.xml", Item21("B")},
                                                          {"e.xml", Item21("E")},
                                                          {"test.xml", test},
                                                          {"c.xml", Item21("C")},
                                                          {"d.xml", Item21("D")}},
                                                         QStringLiteral("imsqti_xmlv2p1")));
    // A failed package read stops here and prints the failure instead of comparing empty topic
    // lists.
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    // The order follows the manifest rather than the test: A, B, E, C, D. A is in Physics, B is
    // one level below, and C sits in a hidden section inside Physics, so it gets Physics. D's
    // hidden section is at the top, so D has no topic. E is named by no section, so it gets none.
    EXPECT_EQ(Topics(p),
              (QStringList{"A=Physics", "B=Physics/Input//Output", "E=", "C=Physics", "D="}));
}

// Builds a QTI 1.2 item with ident and title `title`, text "Q", and two choices, where choice "a"
// sets SCORE to 100.
QByteArray Item12(const QByteArray& title) {
    return "<item ident=\"" + title + "\" title=\"" + title +
           "\"><presentation><material><mattext>Q</mattext></material><response_lid ident=\"r\" "
           "rcardinality=\"Single\"><render_choice><response_label ident=\"a\"><material>"
           "<mattext>A</mattext></material></response_label><response_label ident=\"b\">"
           "<material><mattext>B</mattext></material></response_label></render_choice>"
           "</response_lid></presentation><resprocessing><respcondition><conditionvar>"
           "<varequal respident=\"r\">a</varequal></conditionvar><setvar action=\"Set\" "
           "varname=\"SCORE\">100</setvar></respcondition></resprocessing></item>";
}

// Builds one QTI metadata field with label `label` and entry `entry`.
QByteArray Field(const QByteArray& label, const QByteArray& entry) {
    return "<qtimetadatafield><fieldlabel>" + label + "</fieldlabel><fieldentry>" + entry +
           "</fieldentry></qtimetadatafield>";
}

// QTI 1.2 reading: section titles nest into levels, and the untitled root_section adds none, which
// is why A and D get no topic.
TEST(TopicsRead, Qti12SectionTitlesAreLevelsAndPathsOnlyInOurOwnPackages) {
    const QByteArray sections = "<section ident=\"root_section\">" + Item12("A") +
                                "<section ident=\"g1\" title=\"Physics/Input//Output\">" +
                                Item12("B") + "<section ident=\"g2\" title=\"Disks\">" +
                                Item12("C") + "</section></section>" + Item12("D") + "</section>";
    const auto assessment = [&sections](const QByteArray& metadata) {
        return "<?xml version=\"1.0\"?><questestinterop><assessment ident=\"x\" title=\"Exam\">" +
               metadata + sections + "</assessment></questestinterop>";
    };
    // Another program's title is one level, whatever it holds.
    EXPECT_EQ(Topics(read(Format::Qti, assessment({}))),
              (QStringList{"A=", "B=Physics//Input////Output", "C=Physics//Input////Output/Disks",
                           "D="}));
    // The "quandrel_topics" field set to "file-form" makes titles read as file-form paths. The
    // cc_maxattempts field beside it must not hide that field. Then "Physics/Input//Output"
    // becomes two levels, not one title escaped to "Physics//Input////Output".
    const QByteArray ours = "<qtimetadata>" + Field("cc_maxattempts", "1") +
                            Field("quandrel_topics", "file-form") + "</qtimetadata>";
    EXPECT_EQ(
        Topics(read(Format::Qti, assessment(ours))),
        (QStringList{"A=", "B=Physics/Input//Output", "C=Physics/Input//Output/Disks", "D="}));
}

// In a Canvas object bank, the bank_title is one level for every item in the bank. Its "/" is
// therefore escaped, and "Cells/Tissue" becomes "Cells//Tissue".
TEST(TopicsRead, CanvasBankTitleIsTheTopicOfItsQuestions) {
    const Parsed p =
        read(Format::Qti,
             "<?xml version=\"1.0\"?><questestinterop><objectbank ident=\"b\"><qtimetadata>" +
                 Field("bank_title", "Cells/Tissue") + "</qtimetadata>" + Item12("A") +
                 Item12("B") + "</objectbank></questestinterop>");
    EXPECT_EQ(Topics(p), (QStringList{"A=Cells//Tissue", "B=Cells//Tissue"}));
}

// Each draw read, as its node in file form and its Per run.
QStringList Draws(const Parsed& p) {
    QStringList out;
    // Each entry reads "node=perRun", for example "Physics=2".
    for (const GroupDraw& d : p.draws) out << d.node.fileForm() + u'=' + QString::number(d.perRun);
    return out;
}

// Builds a selection asking for `number` items, with a sourcebank_ref only when `bank` is not
// empty.
QByteArray Selection(const QByteArray& number, const QByteArray& bank = {}) {
    return "<selection_ordering><selection>" +
           (bank.isEmpty() ? QByteArray() : "<sourcebank_ref>" + bank + "</sourcebank_ref>") +
           "<selection_number>" + number +
           "</selection_number><selection_extension><points_per_item>1</points_per_item>"
           "</selection_extension></selection></selection_ordering>";
}

// A QTI 1.2 section of `title` (none for nullptr), its selection first.
QByteArray Section12(const char* title, const QByteArray& selection, const QByteArray& inside) {
    // This counter is shared by every call for the whole run, so each section gets its own ident
    // ("s1", "s2", ...) across all cases.
    static int sections = 0;
    // With a null title the section has no title attribute, so it adds no level.
    const QByteArray titled = title ? QByteArray(" title=\"") + title + '"' : QByteArray();
    return "<section ident=\"s" + QByteArray::number(++sections) + '"' + titled + '>' + selection +
           inside + "</section>";
}

// Wraps `sections` in an untitled root_section, which adds no level, under an assessment whose
// metadata is `metadata`.
QByteArray Assessment12(const QByteArray& metadata, const QByteArray& sections) {
    return "<?xml version=\"1.0\"?><questestinterop><assessment ident=\"x\" title=\"Exam\">" +
           metadata + "<section ident=\"root_section\">" + sections +
           "</section></assessment></questestinterop>";
}

// Wraps `sections` in one testPart of a QTI 2.1 test.
QByteArray Test21(const QByteArray& sections) {
    return "<assessmentTest xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"t\">"
           "<testPart identifier=\"p\">" +
           sections + "</testPart></assessmentTest>";
}

// A group's selection is the Per run of the topic its questions get; one on a
// section that adds no level, or that is not a whole number above 0, is left
// out.
TEST(TopicsRead, SelectionsOfTitledSectionsAreTheirTopicsPerRuns) {
    const QByteArray ours =
        "<qtimetadata>" + Field("quandrel_topics", "file-form") + "</qtimetadata>";
    // A separate bank file with ident "b1" and two items, titled "Cells/Tissue".
    const QByteArray bank =
        "<?xml version=\"1.0\"?><questestinterop><objectbank ident=\"b1\">"
        "<qtimetadata>" +
        Field("bank_title", "Cells/Tissue") + "</qtimetadata>" + Item12("A") + Item12("B") +
        "</objectbank></questestinterop>";
    // Each case pairs a source with the draws it must yield, in reading order.
    const struct {
        const char* what;
        QByteArray source;
        QStringList draws;
    } cases[] = {
        {"QTI 1.2 groups, nested, and ones left out",
         Assessment12({}, Selection("4") +
                              Section12("Physics", Selection(" 2 "),
                                        Item12("A") + Item12("B") +
                                            Section12("Input/Output", Selection("1"), Item12("C")) +
                                            Section12(nullptr, Selection("1"), Item12("G"))) +
                              Section12("Zero", Selection("0"), Item12("D")) +
                              Section12("Half", Selection("1.5"), Item12("E")) +
                              Section12("Minus", Selection("-1"), Item12("F")) +
                              Section12("Blank", Selection(""), Item12("H"))),
         {"Physics=2", "Physics/Input//Output=1"}},
        {"our own Canvas package, its titles paths",
         Assessment12(ours, Section12("A/B//C", Selection("1"), Item12("A") + Item12("B"))),
         {"A/B//C=1"}},
        {"a Canvas bank named before it is read, and one not in the package",
         zipfiles::Package(
             {{"quiz.xml",
               Assessment12({}, Section12("From the bank", Selection("2", "b1"), {}) +
                                    Section12("Elsewhere", Selection("1", "gone"), {}))},
              {"bank.xml", bank}},
             QStringLiteral("imsqti_xmlv1p2")),
         {"Cells//Tissue=2"}},
        {"QTI 2.1 sections, nested, and ones left out",
         zipfiles::Package(
             {{"test.xml",
               Test21("<assessmentSection identifier=\"s\" title=\"Physics\" visible=\"true\">"
                      "<selection select=\"3\"/>"
                      "<assessmentItemRef identifier=\"a\" href=\"a.xml\"/>"
                      "<assessmentSection identifier=\"s2\" title=\"Input/Output\" "
                      "visible=\"true\"><selection select=\"1\"/>"
                      "<assessmentItemRef identifier=\"b\" href=\"b.xml\"/>"
                      "</assessmentSection>"
                      "<assessmentSection identifier=\"s3\" title=\"Hidden\" visible=\"false\">"
                      "<selection select=\"1\"/>"
                      "<assessmentItemRef identifier=\"c\" href=\"c.xml\"/>"
                      "</assessmentSection></assessmentSection>"
                      "<assessmentSection identifier=\"s4\" title=\" \" visible=\"true\">"
                      "<selection select=\"1\"/>"
                      "<assessmentItemRef identifier=\"d\" href=\"d.xml\"/>"
                      "</assessmentSection>"
                      "<assessmentSection identifier=\"s5\" title=\"Many\" visible=\"true\">"
                      "<selection select=\"many\"/>"
                      "<assessmentItemRef identifier=\"e\" href=\"e.xml\"/>"
                      "</assessmentSection>")},
              {"a.xml", Item21("A")},
              {"b.xml", Item21("B")},
              {"c.xml", Item21("C")},
              {"d.xml", Item21("D")},
              {"e.xml", Item21("E")}},
             QStringLiteral("imsqti_xmlv2p1")),
         {"Physics=3", "Physics/Input//Output=1"}},
    };
    for (const auto& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        const Parsed p = read(Format::Qti, c.source);
        ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
        // Each case must still read questions, so its draws are not the result of an empty read.
        EXPECT_FALSE(p.questions.empty());
        EXPECT_EQ(Draws(p), c.draws);
        // Importing must carry the draws over exactly as read.
        EXPECT_TRUE(importBank(p).draws == p.draws);
    }
}

// Import counts: with no categories at all, both questions count as without a topic and no topic
// or node is found.
TEST(TopicsRead, TheImportCountsTopicsAndQuestionsWithNone) {
    const Imported none = importBank(read(Format::Gift, "First {T}\n\nSecond {F}\n"));
    EXPECT_EQ(none.topicsFound, 0);
    EXPECT_EQ(none.nodesFound, 0);
    EXPECT_EQ(none.withoutTopic, 2);
    // A topic counts once however often it comes back; a parent that files no
    // question of its own is not one, but counts among the nodes with the
    // levels above the topics, once however many topics it holds; a skipped
    // question counts nowhere.
    const Imported some = importBank(read(Format::Gift,
                                          "$CATEGORY: A/B/X\n\nOne {T}\n\n"
                                          "$CATEGORY: C\n\nTwo {T}\n\nEssay {}\n\n"
                                          "$CATEGORY: A/B/X\n\nThree {T}\n\n"
                                          "$CATEGORY: A/B\n\nFour {T}\n\n"
                                          "$CATEGORY: A/D\n\nFive {T}\n\n"
                                          "$CATEGORY: $course$/top\n\nSix {T}\n"));
    // "Essay {}" is skipped, so six of the seven questions are imported.
    EXPECT_EQ(some.imported, 6);
    // The four topics are A/B/X (counted once although it comes twice), C, A/B (it files Four) and
    // A/D. A files nothing of its own, so it is not a topic.
    EXPECT_EQ(some.topicsFound, 4);
    EXPECT_EQ(some.nodesFound, 5);  // A, A/B, A/B/X, A/D and C
    // Only Six, after "$course$/top", is without a topic.
    EXPECT_EQ(some.withoutTopic, 1);
    // Import keeps one topic per imported question, in order, so the third entry is Three's
    // "A/B/X".
    ASSERT_EQ(some.topics.size(), 6u);
    EXPECT_EQ(some.topics[2], exam::TopicPath({"A", "B", "X"}));
}

}  // namespace
