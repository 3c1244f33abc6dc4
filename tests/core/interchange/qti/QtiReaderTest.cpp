// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../Fixtures.h"
#include "TempDir.h"
#include "ZipFiles.h"
#include "core/interchange/BankFiles.h"
#include "core/interchange/Import.h"
#include "core/interchange/qti/Qti.h"

using namespace interchange;
using fixtures::Describe;
using fixtures::Lines;
using package::PackageLimits;

namespace {

// Reads a fixture from the source tree's tests/fixtures/qti folder by its relative path. A file
// that will not open fails the current test with the path, and the function still returns what
// readAll gives on the closed file, so the caller's assertions also fail.
QByteArray Fixture(const QString& path) {
    QFile f(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/fixtures/qti/") + path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Describes each read question in read order, so a whole result compares against one list of
// expected strings, and a mismatch prints every line through Lines.
QStringList Questions(const Parsed& p) {
    QStringList out;
    for (const Question& q : p.questions) out << Describe(q);
    return out;
}

// Notes as the report shows them: the file, when there is one, and the text.
QStringList NoteTexts(const std::vector<Note>& notes) {
    // A note with an empty file gives its text alone; otherwise the file and text are joined by ":
    // ". Notes from a bare XML file therefore show no prefix, while notes from package entries
    // start with the entry name.
    QStringList out;
    for (const Note& n : notes)
        out << (n.file.isEmpty() ? n.text : n.file + QStringLiteral(": ") + n.text);
    return out;
}

// Every note for a skipped question kind ends with this same text, so the expected notes append it
// rather than spelling it out each time.
const QString kOnlyKinds =
    QStringLiteral("; only choice, true or false and text entry questions can be imported");

// The OpenOLAT items, as one package of our making.
QByteArray OpenOlatPackage() {
    // Each fixture goes under items/ in the package, and the notes read from it carry that path,
    // for example items/text-entry-3-8.xml.
    std::vector<zipfiles::Entry> items;
    for (const char* name :
         {"assessment-item-single-choice.xml", "multiple-choice-score-all-11-2-3.xml",
          "text-entry-3-8.xml", "fib-ignore-spaces.xml"}) {
        items.push_back(
            {QStringLiteral("items/") + name, Fixture(QStringLiteral("openolat/") + name)});
    }
    return zipfiles::Package(items);
}

// ---- the real packages ----

// text2qti's demo quiz as Canvas exports it: the kind in the metadata, the
// right choice by a score of 100, the general feedback as explanation.
TEST(QtiFixtures, Text2qtiDemoQuizCanvasQti12) {
    // The Canvas export is a zip, and qti::read takes its raw bytes the same way as a single XML
    // file.
    const Parsed p = qti::read(Fixture(QStringLiteral("text2qti/quiz.zip")));
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    EXPECT_EQ(Questions(p),
              (QStringList{
                  "MC|What is 2+3?|6;1;5|C|General question feedback.||",
                  "MA|Which of the following are dinosaurs?|Woolly mammoth;Tyrannosaurus "
                  "rex;Triceratops;Smilodon fatalis|BC|||",
                  "FL|Who lives at the North Pole?||Santa|||",
              }))
        << Lines(Questions(p));
    // Four questions are skipped: the two numerical questions, the essay and the upload. The
    // fill-in-the-blank note is not a skip, so there are five notes but only four skips.
    EXPECT_EQ(p.skipped, 4);
    // Every note from this package starts with the path of the assessment XML inside the zip, then
    // ": ".
    const QString file = QStringLiteral(
        "text2qti_assessment_ce4ee050f6a45bcb691d22598d837c5e08910d6f847ad90a55f4f1b6f60b5d5f/"
        "text2qti_assessment_ce4ee050f6a45bcb691d22598d837c5e08910d6f847ad90a55f4f1b6f60b5d5f."
        "xml: ");
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{
                  file + "\"Numerical Q1\": Skipped: a question of type \"numerical_question\"" +
                      kOnlyKinds,
                  file + "\"Numerical Q2\": Skipped: a question of type \"numerical_question\"" +
                      kOnlyKinds,
                  file + "\"Fill in the Blank\": Other answers were dropped: Santa Claus, Father "
                         "Christmas, Saint Nicholas, Saint Nick",
                  file + "\"Essay Question\": Skipped: a question of type \"essay_question\"" +
                      kOnlyKinds,
                  file + "\"Upload a File\": Skipped: a question of type \"file_upload_question\"" +
                      kOnlyKinds,
              }))
        << Lines(NoteTexts(p.notes));
    // importBank carries the parse result's counts forward: the three questions read are imported,
    // and the four skips stay skips.
    const Imported imported = importBank(p);
    EXPECT_EQ(imported.imported, 3);
    EXPECT_EQ(imported.skipped, 4);
}

// Moodle's Blackboard pool: no kinds Canvas names, SCORE.max for the right
// answer, <not> around the wrong ones, HTML escaped in the texts.
TEST(QtiFixtures, MoodlesBlackboardPoolQti12) {
    // A .dat file that holds QTI 1.2 XML is read directly with no zip around it.
    const Parsed p = qti::read(Fixture(QStringLiteral("moodle/sample_blackboard_qti.dat")));
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    EXPECT_EQ(Questions(p),
              (QStringList{
                  "TF|42 is the Absolute Answer to everything.||F|You gave the right answer.||",
                  "MC|What's between orange and green in the spectrum?|red;yellow;blue|B|You "
                  "gave the right answer.||",
                  "MA|What's between orange and green in the spectrum?|yellow;red;off-beige;blue|"
                  "AC|||",
                  "FL|Name an amphibian: __________.||frog|A frog is an amphibian.||",
              }))
        << Lines(Questions(p));
    // Two items are skipped, the Matching and the Essay. Neither has a title or identifier, so
    // their notes have no name and no file in front.
    EXPECT_EQ(p.skipped, 2);
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{"Skipped: a question of type \"Matching\"" + kOnlyKinds,
                           "Skipped: a question of type \"Essay\"" + kOnlyKinds}))
        << Lines(NoteTexts(p.notes));
    // The items have no title or identifier: the notes give their lines.
    ASSERT_EQ(p.notes.size(), 2u);
    // The note's where and a question's line are compared as positions in the file. The first
    // skipped item lies after the third question and before the fourth, which shows that notes and
    // questions share one scale.
    EXPECT_GT(p.notes[0].where, p.questions[2].line);
    EXPECT_GT(p.questions[3].line, p.notes[0].where);
}

// OpenOLAT's QTI 2.1 items in a package: the correct response names the
// right choices, maxChoices="0" is multiple answers, a text entry takes its
// correct value, and an item of two gaps is skipped.
TEST(QtiFixtures, OpenOlatItemsQti21) {
    // The package is built from four OpenOLAT items. Three become questions and one is skipped,
    // and the results come back in entry order.
    const Parsed p = qti::read(OpenOlatPackage());
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    EXPECT_EQ(Questions(p),
              (QStringList{
                  "MC|Wo is a physicist?|Masamune Shirow;Alfred Bogart;Louis de Broglie|A|||",
                  "MA|A question|Correct answer;Wrong answer;Incorrect answer;Right answer|AD|"
                  "This is the correct solution||",
                  "FL|Give the name of the following symbols: shya model 2017/01\r\nThe correct "
                  "designation of the model iss : _____ .||ACR 30. 8. 2017, 6 Oc 234/88h|||",
              }))
        << Lines(Questions(p));
    // Only fib-ignore-spaces.xml is skipped, because it has two gaps. The text-entry note only
    // reports dropped answers.
    EXPECT_EQ(p.skipped, 1);
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{
                  "items/text-entry-3-8.xml: \"shya model 2017/01\": Other answers were dropped: "
                  "ACR 30.08.2017, 6 Oc 234/88h",
                  "items/fib-ignore-spaces.xml: \"Gap text\": Skipped: the item asks for 2 "
                  "answers; only one can be imported",
              }))
        << Lines(NoteTexts(p.notes));

    // A bare item file reads the same, with no file named.
    const Parsed bare =
        qti::read(Fixture(QStringLiteral("openolat/multiple-choice-score-all-11-2-3.xml")));
    ASSERT_EQ(bare.questions.size(), 1u);
    EXPECT_EQ(Describe(bare.questions[0]), Describe(p.questions[1]));
    EXPECT_TRUE(bare.questions[0].file.isEmpty());
}

// D2L's question library: the kind in qmd_questiontype, and a
// response_extension of settings beside each response, which asks nothing. A
// multi-select's first condition names the right choices, and the wrong ones
// under one <not>; the condition for wrong answers, all <not>, names none. One
// right choice makes a question of one answer, with a note.
TEST(QtiFixtures, D2lQuestionLibraryQti12) {
    // The D2L library is a single XML file with two items, and both are read with no notes.
    const Parsed p = qti::read(Fixture(QStringLiteral("d2l/multi-select.xml")));
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    EXPECT_EQ(Questions(p), (QStringList{
                                "MA|Pick the even numbers.|7;12;15;30|BD|||",
                                "MC|What is nine squared?|18;81;99|B|||",
                            }))
        << Lines(Questions(p));
    ASSERT_EQ(p.questions.size(), 2u);
    // The first question's topic has one level, Number sense, and it comes from the library and
    // not from the item text.
    EXPECT_EQ(p.questions[0].topic, exam::TopicPath({"Number sense"}));
    EXPECT_EQ(p.skipped, 0);
    EXPECT_EQ(NoteTexts(p.notes), QStringList{}) << Lines(NoteTexts(p.notes));

    // This library's multi-select has only one right choice. It is read as a one-answer question,
    // and the note names the item by its title, with no file prefix.
    const Parsed one = qti::read(Fixture(QStringLiteral("d2l/multi-select-one-right.xml")));
    ASSERT_TRUE(one.failure.isEmpty()) << one.failure.toStdString();
    EXPECT_EQ(Questions(one),
              QStringList{"MC|Which shape has three sides?|square;circle;triangle;hexagon|C|||"})
        << Lines(Questions(one));
    EXPECT_EQ(
        NoteTexts(one.notes),
        QStringList{"\"Three sides\": One choice is right: imported as a question with one answer"})
        << Lines(NoteTexts(one.notes));
    // A question turned into one answer still imports, so the note does not count as a skip.
    EXPECT_EQ(importBank(one).imported, 1);
}

// ---- what is read, on small items ----

QByteArray Qti12(const QByteArray& items) {
    // Wraps the item XML in a questestinterop root with one assessment and one section, so every
    // small QTI 1.2 case parses as a whole document. Qti12({}) gives an empty section.
    return "<?xml version=\"1.0\"?>\n<questestinterop><assessment title=\"t\"><section>" + items +
           "</section></assessment></questestinterop>\n";
}

// A QTI 1.2 choice item: `choices` as "ident:text" pairs, and the scoring
// giving 100 to `right` (several for a Multiple item, `<not>` around `wrong`).
QByteArray Lid(const QByteArray& title, const QByteArray& cardinality,
               const std::vector<QByteArray>& choices, const std::vector<QByteArray>& right,
               const std::vector<QByteArray>& wrong = {}, const QByteArray& metadata = {}) {
    // The item ident is the title with i- in front. The question text is escaped HTML in a
    // text/html mattext, so every item built here is expected to read as Pick one. metadata goes
    // right after the opening item tag, where Canvas places itemmetadata.
    QByteArray xml = "<item ident=\"i-" + title + "\" title=\"" + title + "\">" + metadata +
                     "<presentation><material><mattext texttype=\"text/html\">&lt;p&gt;Pick "
                     "one&lt;/p&gt;</mattext></material><response_lid ident=\"r\" "
                     "rcardinality=\"" +
                     cardinality + "\"><render_choice>";
    // Each choice is split at its first colon. For a:one the ident is a and the text is one, which
    // becomes the label ident and its mattext.
    for (const QByteArray& c : choices) {
        const qsizetype colon = c.indexOf(':');
        xml += "<response_label ident=\"" + c.left(colon) + "\"><material><mattext>" +
               c.mid(colon + 1) + "</mattext></material></response_label>";
    }
    xml +=
        "</render_choice></response_lid></presentation><resprocessing><outcomes><decvar "
        "maxvalue=\"100\" varname=\"SCORE\"/></outcomes><respcondition><conditionvar><and>";
    // All right idents go in one <and> as plain varequal tests. For right {a, d} and wrong {b, c}
    // the condition reads a and d and not b and not c, and it sets SCORE to 100.
    for (const QByteArray& r : right) xml += "<varequal respident=\"r\">" + r + "</varequal>";
    // Each wrong ident is wrapped in its own <not>, which is how Moodle's Blackboard pool marks
    // wrong choices.
    for (const QByteArray& w : wrong)
        xml += "<not><varequal respident=\"r\">" + w + "</varequal></not>";
    xml +=
        "</and></conditionvar><setvar action=\"Set\" varname=\"SCORE\">100</setvar>"
        "</respcondition></resprocessing></item>";
    return xml;
}

// Builds Canvas's item metadata: a single qtimetadatafield whose label is question_type and whose
// entry is the given kind.
QByteArray Canvas(const QByteArray& kind) {
    return "<itemmetadata><qtimetadata><qtimetadatafield><fieldlabel>question_type</fieldlabel>"
           "<fieldentry>" +
           kind + "</fieldentry></qtimetadatafield></qtimetadata></itemmetadata>";
}

// Thirteen items go in; six become questions and seven are skipped. tf and ft are both read as
// true or false whatever the letter case or order of the texts. The canvas item is Single but
// becomes multiple answers, because its metadata says so. The fill item has two right strings; the
// first, Paris, is kept and its wrong-answer itemfeedback becomes the feedback.
TEST(QtiReader, Qti12KindsAreReadFromTheResponseOrTheMetadata) {
    const Parsed p = qti::read(
        Qti12(Lid("single", "Single", {"a:one", "b:two", "c:three"}, {"b"}) +
              Lid("tf", "Single", {"t:tRUE", "f:false"}, {"t"}) +
              Lid("ft", "Single", {"f:False", "t:True"}, {"t"}) +
              Lid("multiple", "Multiple", {"a:one", "b:two", "c:three", "d:four"}, {"a", "d"},
                  {"b", "c"}) +
              Lid("canvas", "Single", {"a:one", "b:two"}, {"a", "b"}, {},
                  Canvas("multiple_answers_question")) +
              Lid("six", "Single", {"a:1", "b:2", "c:3", "d:4", "e:5", "f:6"}, {"a"}) +
              Lid("lonely", "Single", {"a:1"}, {"a"}) +
              Lid("two right", "Single", {"a:1", "b:2"}, {"a", "b"}) +
              Lid("none right", "Single", {"a:1", "b:2"}, {}) +
              Lid("ordering", "Ordered", {"a:1", "b:2"}, {"a"}) +
              Lid("matching", "Single", {"a:1", "b:2"}, {"a"}, {}, Canvas("matching_question")) +
              "<item ident=\"fill-id\"><presentation><material><mattext>Capital of "
              "France?</mattext></material><response_str ident=\"s\" rcardinality=\"Single\"/>"
              "</presentation><resprocessing><respcondition><conditionvar><varequal "
              "respident=\"s\">Paris</varequal><varequal respident=\"s\">paris</varequal>"
              "</conditionvar><setvar>100</setvar></respcondition></resprocessing>"
              "<itemfeedback ident=\"wrong_fb\"><material><mattext>Wrong.</mattext></material>"
              "</itemfeedback></item>" +
              "<item><presentation><material><mattext>Essay</mattext></material><response_str "
              "ident=\"s\"/></presentation></item>"));
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    EXPECT_EQ(Questions(p), (QStringList{
                                "MC|Pick one|one;two;three|B|||",
                                "TF|Pick one||T|||",
                                "TF|Pick one||T|||",
                                "MA|Pick one|one;two;three;four|AD|||",
                                "MA|Pick one|one;two|AB|||",
                                "FL|Capital of France?||Paris|Wrong.||",
                            }))
        << Lines(Questions(p));
    // The seven skips are six, lonely, two right, none right, ordering, matching and the untitled
    // essay. fill-id's note about dropped answers is the eighth note but not a skip.
    EXPECT_EQ(p.skipped, 7);
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{
                  "\"six\": Skipped: 6 choices, more than five",
                  "\"lonely\": Skipped: the question has fewer than two choices",
                  "\"two right\": Skipped: 2 choices are right in a question with one right answer",
                  "\"none right\": Skipped: no choice is marked right",
                  "\"ordering\": Skipped: a question of type \"response_lid\"" + kOnlyKinds,
                  "\"matching\": Skipped: a question of type \"matching_question\"" + kOnlyKinds,
                  "\"fill-id\": Other answers were dropped: paris",
                  "Skipped: no right answer is given",
              }))
        << Lines(NoteTexts(p.notes));
}

// Builds a QTI 2.2 item whose identifier is id- plus the title. The title attribute is written
// only when the title is not empty, so an untitled item is named in notes by its identifier, as in
// "id-". after goes past itemBody, where modalFeedback lives.
QByteArray Item21(const QByteArray& title, const QByteArray& declaration, const QByteArray& body,
                  const QByteArray& after = {}) {
    return "<?xml version=\"1.0\"?>\n<assessmentItem "
           "xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p2\" identifier=\"id-" +
           title + "\"" + (title.isEmpty() ? QByteArray() : " title=\"" + title + "\"") + ">" +
           declaration + "<itemBody>" + body + "</itemBody>" + after + "</assessmentItem>\n";
}

// Choices are named c0, c1 and so on, so a correct value of c1 is the second choice, letter B.
// Each choice text has bold markup and an inline feedback; the expected texts, such as Choice 0,
// show that the markup is stripped and the inline feedback dropped.
QByteArray Choices(const QByteArray& maxChoices, int count) {
    QByteArray xml = "<choiceInteraction responseIdentifier=\"R\" maxChoices=\"" + maxChoices +
                     "\"><prompt>Which?</prompt>";
    for (int i = 0; i < count; ++i) {
        // The number goes inside <b> so that reading the text must take the text within child
        // elements as well as the element's own.
        xml += "<simpleChoice identifier=\"c" + QByteArray::number(i) + "\">Choice <b>" +
               QByteArray::number(i) +
               "</b><feedbackInline identifier=\"f\">no</feedbackInline>"
               "</simpleChoice>";
    }
    return xml + "</choiceInteraction>";
}

// A response_extension alone is a response of a kind no reader knows; beside
// another response it is none.
TEST(QtiReader, Qti12ResponseExtensionIsNoResponseBesideAnother) {
    // A two-choice response_lid, shared by the items beside and two. Only yes, ident a, is right.
    const QByteArray choices =
        "<response_lid ident=\"r\"><render_choice><response_label ident=\"a\"><material>"
        "<mattext>yes</mattext></material></response_label><response_label ident=\"b\">"
        "<material><mattext>no</mattext></material></response_label></render_choice>"
        "</response_lid>";
    const QByteArray scoring =
        "<resprocessing><respcondition><conditionvar><varequal respident=\"r\">a</varequal>"
        "</conditionvar><setvar>100</setvar></respcondition></resprocessing>";
    // beside has an extension and a choice response, and it reads as one choice question. alone
    // has only the extension and is skipped by its kind. two has two responses and is skipped for
    // asking for two answers.
    const Parsed p = qti::read(
        Qti12("<item title=\"beside\"><presentation><material><mattext>Q</mattext></material>"
              "<response_extension><style>2</style></response_extension>" +
              choices + "</presentation>" + scoring +
              "</item><item title=\"alone\"><presentation><material><mattext>Q</mattext></material>"
              "<response_extension><style>2</style></response_extension></presentation></item>"
              "<item title=\"two\"><presentation>" +
              choices + choices + "</presentation>" + scoring + "</item>"));
    // Only the item beside becomes a question. Its text Q and choices yes and no come through with
    // A right.
    EXPECT_EQ(Questions(p), QStringList{"MC|Q|yes;no|A|||"}) << Lines(Questions(p));
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{
                  "\"alone\": Skipped: a question of type \"response_extension\"" + kOnlyKinds,
                  "\"two\": Skipped: the item asks for 2 answers; only one can be imported",
              }))
        << Lines(NoteTexts(p.notes));
}

// The responseDeclaration is always named R, matching responseIdentifier in Choices and in the
// text entries. The values are given in the order passed.
QByteArray Correct(const std::vector<QByteArray>& values) {
    QByteArray xml = "<responseDeclaration identifier=\"R\"><correctResponse>";
    for (const QByteArray& v : values) xml += "<value>" + v + "</value>";
    return xml + "</correctResponse></responseDeclaration>";
}

// Each case is a single-item file. Its expected string is either the Describe of the one question
// or, when the item is skipped, the one note that names it.
TEST(QtiReader, Qti21InteractionsMapOrAreSkippedNamingTheItem) {
    struct Case {
        const char* name;
        QByteArray item;
        QString question;  // Describe() of the question, or the note of the skip
    };
    // There is no correctResponse here, only a mapping. The expected answer is Roma, whose
    // mappedValue of 1 is the highest of the three entries, ahead of Rome at 0.5 and Paris at -1.
    const QByteArray mapping =
        "<responseDeclaration identifier=\"R\"><mapping><mapEntry mapKey=\"Rome\" "
        "mappedValue=\"0.5\"/><mapEntry mapKey=\"Roma\" mappedValue=\"1\"/><mapEntry "
        "mapKey=\"Paris\" mappedValue=\"-1\"/></mapping></responseDeclaration>";
    const QByteArray roma = Correct({"Roma"});
    const QByteArray entry = "<textEntryInteraction responseIdentifier=\"R\"/>";
    // For single, Correct c1 expects answer B. The Intro paragraph and the Which? prompt are
    // joined by a CRLF. For multiple, c0 and c2 become AC. The true-or-false item has no text
    // apart from its choices, so its question text is empty.
    const Case cases[] = {
        {"single", Item21("s", Correct({"c1"}), "<p>Intro</p>" + Choices("1", 3)),
         "MC|Intro\r\nWhich?|Choice 0;Choice 1;Choice 2|B|||"},
        {"multiple", Item21("m", Correct({"c0", "c2"}), Choices("3", 3)),
         "MA|Which?|Choice 0;Choice 1;Choice 2|AC|||"},
        {"true false",
         Item21("tf", Correct({"f"}),
                "<choiceInteraction responseIdentifier=\"R\" maxChoices=\"1\"><simpleChoice "
                "identifier=\"t\">TRUE</simpleChoice><simpleChoice "
                "identifier=\"f\">false</simpleChoice></choiceInteraction>"),
         "TF|||F|||"},
        {"mapping only",
         Item21("map", mapping,
                "<p>Capital of Italy: <textEntryInteraction responseIdentifier=\"R\"/></p>"),
         "FL|Capital of Italy: _____||Roma|||"},
        // The gap shows where the entry stands among the text on its line; an
        // entry on a line of its own adds nothing.
        {"entry inside markup", Item21("in", roma, "<p>The capital is <b>" + entry + "</b>.</p>"),
         "FL|The capital is _____.||Roma|||"},
        {"entry first on its line",
         Item21("first", roma, "<p>Intro</p><p>" + entry + " is the capital.</p>"),
         "FL|Intro\r\n_____ is the capital.||Roma|||"},
        {"entry after the prompt",
         Item21("after", roma, "<p>Capital of Italy?</p><p>" + entry + "</p>"),
         "FL|Capital of Italy?||Roma|||"},
        {"entry in the body after a block",
         Item21("body", roma, "<div>Capital of Italy?</div>\n  " + entry + "\n"),
         "FL|Capital of Italy?||Roma|||"},
        {"entry after a line break",
         Item21("br", roma, "<p>Capital of Italy?<br/> " + entry + " </p>"),
         "FL|Capital of Italy?||Roma|||"},
        {"entry between paragraphs",
         Item21("between", roma, "<p>Capital?</p><p>" + entry + "</p><p>One word.</p>"),
         "FL|Capital?\r\nOne word.||Roma|||"},
        {"entry alone, no other text", Item21("alone", roma, "<p>" + entry + "</p>"),
         "FL|_____||Roma|||"},
        {"feedback",
         Item21("fb", Correct({"c0"}),
                Choices("1", 2) + "<feedbackBlock identifier=\"x\" "
                                  "outcomeIdentifier=\"F\">Block</feedbackBlock>",
                "<modalFeedback identifier=\"CORRECT\" outcomeIdentifier=\"F\">Well "
                "done</modalFeedback>"),
         "MC|Which?|Choice 0;Choice 1|A|Well done||"},
        {"six choices", Item21("six", Correct({"c0"}), Choices("1", 6)),
         "\"six\": Skipped: 6 choices, more than five"},
        {"one choice", Item21("", Correct({"c0"}), Choices("1", 1)),
         "\"id-\": Skipped: the question has fewer than two choices"},
        {"no answer", Item21("na", {}, Choices("1", 2)),
         "\"na\": Skipped: no choice is marked right"},
        {"no text answer", Item21("nt", {}, "<textEntryInteraction responseIdentifier=\"R\"/>"),
         "\"nt\": Skipped: no right answer is given"},
        {"essay", Item21("essay", {}, "<extendedTextInteraction responseIdentifier=\"R\"/>"),
         "\"essay\": Skipped: a question of type \"extendedTextInteraction\"" + kOnlyKinds},
        {"order", Item21("order", {}, "<orderInteraction responseIdentifier=\"R\"/>"),
         "\"order\": Skipped: a question of type \"orderInteraction\"" + kOnlyKinds},
        {"nothing", Item21("text", {}, "<p>Read this.</p>"),
         "\"text\": Skipped: the item asks nothing to answer"},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop, so you can tell which of the
    // nineteen cases broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = qti::read(c.item);
        ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
        // No question means the item was skipped, so it must count as exactly one skip with
        // exactly one note.
        if (p.questions.empty()) {
            EXPECT_EQ(p.skipped, 1);
            EXPECT_EQ(Lines(NoteTexts(p.notes)), c.question.toStdString());
        } else {
            ASSERT_EQ(p.questions.size(), 1u);
            EXPECT_EQ(Describe(p.questions[0]).toStdString(), c.question.toStdString());
        }
    }
}

// An assessmentTest names its items; each is read once, in the test's order.
TEST(QtiReader, ATestNamesItsItemsInItsOrder) {
    // The test lists b, then a, then a missing item. The hrefs are relative to tests/test.xml, so
    // ../items/b.xml is the package entry items/b.xml.
    const QByteArray test =
        "<assessmentTest xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"t\">"
        "<testPart identifier=\"p\"><assessmentSection identifier=\"s\">"
        "<assessmentItemRef identifier=\"b\" href=\"../items/b.xml\"/>"
        "<assessmentItemRef identifier=\"a\" href=\"../items/a.xml\"/>"
        "<assessmentItemRef identifier=\"x\" href=\"../items/missing.xml\"/>"
        "</assessmentSection></testPart></assessmentTest>";
    // The item files are stored a before b. The reading order is expected to follow the test's
    // refs and not the order of the zip entries.
    const QByteArray package = zipfiles::Package(
        {{QStringLiteral("tests/test.xml"), test},
         {QStringLiteral("items/a.xml"), Item21("A", Correct({"c0"}), Choices("1", 2))},
         {QStringLiteral("items/b.xml"), Item21("B", Correct({"c1"}), Choices("1", 2))}},
        QStringLiteral("imsqti_test_xmlv2p1"));
    const Parsed p = qti::read(package);
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    // Two questions come back, B then A, each from its own file with an increasing part. The
    // missing ref gives only a note, not a skip.
    ASSERT_EQ(p.questions.size(), 2u);
    EXPECT_EQ(p.questions[0].label, QStringLiteral("B"));
    EXPECT_EQ(p.questions[1].label, QStringLiteral("A"));
    EXPECT_EQ(p.questions[0].file, QStringLiteral("items/b.xml"));
    EXPECT_LT(p.questions[0].part, p.questions[1].part);
    EXPECT_EQ(NoteTexts(p.notes),
              QStringList{"The test names items/missing.xml, which is not in the package"});
}

// ---- pictures ----

TEST(QtiReader, TheFirstPictureInsideThePackageIsTheQuestions) {
    // Eight fixed bytes and 40 filler bytes. The test only compares these bytes as they are copied
    // into the question, so their content matters only for equality.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(40, 'p');
    // The first img is relative to items/, percent-escaped and with a query. It is expected to
    // resolve to the entry media/map one.png. The second img is never used, because only the first
    // picture is taken.
    const QByteArray withPicture =
        Item21("pic", Correct({"c0"}),
               "<p>See <img src=\"../media/map%20one.png?x=1\" alt=\"\"/> and "
               "<img src=\"../media/other.png\"/></p>" +
                   Choices("1", 2));
    // A Canvas 1.2 item whose escaped HTML names its picture under $IMS-CC-FILEBASE$. The expected
    // bytes, png plus c, show that this prefix resolves to the web_resources folder.
    const QByteArray canvas = Qti12(
        "<item title=\"canvas\"><presentation><material><mattext texttype=\"text/html\">&lt;p&gt;"
        "&lt;img src=\"$IMS-CC-FILEBASE$/Uploaded%20Media/c.png\"&gt;&lt;/p&gt;</mattext>"
        "</material><response_str ident=\"s\"/></presentation><resprocessing><respcondition>"
        "<conditionvar><varequal respident=\"s\">x</varequal></conditionvar><setvar>100</setvar>"
        "</respcondition></resprocessing></item>");
    // This picture path climbs three folders above items/, past the package root. The question is
    // kept but has no picture, with a note.
    const QByteArray outside = Item21("outside", Correct({"c0"}),
                                      "<img src=\"../../../etc/evil.png\"/>" + Choices("1", 2));
    const QByteArray web = Item21("web", Correct({"c0"}),
                                  "<img src=\"https://example.org/a.png\"/>" + Choices("1", 2));
    // The manifest lists the resources in the order the questions are read. The webcontent
    // resource is no question. The entry ../etc/evil.png is left out of the package itself, which
    // is the one entry the first note counts.
    const QByteArray package = zipfiles::Make({
        {QStringLiteral("imsmanifest.xml"),
         "<manifest><resources>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"items/pic.xml\"/>"
         "<resource type=\"imsqti_xmlv1p2\"><file href=\"canvas/bank.xml\"/></resource>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"items/outside.xml\"/>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"items/web.xml\"/>"
         "<resource type=\"webcontent\" href=\"media/other.png\"/>"
         "</resources></manifest>"},
        {QStringLiteral("items/pic.xml"), withPicture},
        {QStringLiteral("canvas/bank.xml"), canvas},
        {QStringLiteral("items/outside.xml"), outside},
        {QStringLiteral("items/web.xml"), web},
        {QStringLiteral("media/map one.png"), png},
        {QStringLiteral("media/other.png"), "other"},
        {QStringLiteral("web_resources/Uploaded Media/c.png"), png + "c"},
        {QStringLiteral("../etc/evil.png"), "evil"},
    });
    // Four questions come back: pic, canvas, outside and web, in manifest order.
    const Parsed p = qti::read(package);
    ASSERT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
    ASSERT_EQ(p.questions.size(), 4u);
    // The picture name is the decoded file name, with its space and without the query or the
    // folder.
    EXPECT_EQ(p.questions[0].picture, QStringLiteral("map one.png"));
    EXPECT_EQ(p.questions[0].pictureBytes, png);
    // The img elements are removed from the text. See and the prompt remain, joined by a CRLF
    // after the paragraph.
    EXPECT_EQ(p.questions[0].fields.question, QStringLiteral("See and\r\nWhich?"));
    // Canvas's Uploaded%20Media is decoded to the folder Uploaded Media before the entry is looked
    // up.
    EXPECT_EQ(p.questions[1].picture, QStringLiteral("c.png"));
    EXPECT_EQ(p.questions[1].pictureBytes, png + "c");
    for (int i : {2, 3}) {
        EXPECT_TRUE(p.questions[i].picture.isEmpty());
        EXPECT_TRUE(p.questions[i].pictureBytes.isEmpty());
    }
    // The package-level note comes first, followed by the notes for each item in reading order.
    EXPECT_EQ(NoteTexts(p.notes),
              (QStringList{
                  "1 package entry left out: names that leave the package, or links",
                  "items/outside.xml: \"outside\": The picture ../../../etc/evil.png is not "
                  "inside the package: the question has none",
                  "items/web.xml: \"web\": The picture https://example.org/a.png is not inside "
                  "the package: the question has none",
              }))
        << Lines(NoteTexts(p.notes));
}

// ---- format ----

TEST(QtiReader, QtiIsToldByItsRootOrAsAZipFile) {
    // A Moodle XML root. It is used both to test format detection and to check that the QTI reader
    // turns it away.
    const QByteArray moodle = "<?xml version=\"1.0\"?><quiz></quiz>";
    const QByteArray item = Item21("a", Correct({"c0"}), Choices("1", 2));
    const QByteArray zip = zipfiles::Package({{QStringLiteral("a.xml"), item}});
    // sourceFormat goes by the extension and the root element together. A .xml file is QTI or
    // Moodle XML depending on its root, and the extension's letter case does not matter.
    EXPECT_EQ(sourceFormat("bank.xml", moodle), Format::MoodleXml);
    EXPECT_EQ(sourceFormat("bank.xml", item), Format::Qti);
    EXPECT_EQ(sourceFormat("bank.XML", Qti12({})), Format::Qti);
    EXPECT_EQ(sourceFormat("bank.xml", "<?xml version=\"1.0\"?><assessmentTest/>"), Format::Qti);
    EXPECT_EQ(sourceFormat("bank.zip", zip), Format::Qti);
    EXPECT_EQ(sourceFormat("export.imscc", zip), Format::Qti);
    // A .dat file is recognised when it holds a QTI root; the same extension with Moodle's <quiz>
    // root gives no format at all.
    EXPECT_EQ(sourceFormat("res00001.dat", Qti12({})), Format::Qti);
    EXPECT_EQ(sourceFormat("bank.dat", moodle), std::nullopt);
    EXPECT_EQ(formatByName("QTI"), Format::Qti);
    EXPECT_EQ(formatName(Format::Qti), QStringLiteral("qti"));

    // Named, a Moodle XML file is no QTI.
    const Parsed p = qti::read(moodle);
    EXPECT_TRUE(p.questions.empty());
    EXPECT_EQ(NoteTexts(p.notes),
              QStringList{"Not a QTI file: it starts with <quiz>, not <questestinterop>, "
                          "<assessmentItem> or <assessmentTest>"});
}

// ---- hostile packages ----

// Nothing of a package that climbs out of its folder is written anywhere
// but beside the exam, under a safe name.
TEST(QtiPackage, NamesThatClimbOutAndLinksAreNeverFollowed) {
    // bank.zip and bank.dat sit two folders down, so an entry that climbs one or two levels would
    // land in exams/ or in the temp folder, where the checks below look.
    TempDir dir;
    ASSERT_TRUE(QDir(dir.Folder()).mkpath("exams/inner"));
    const QByteArray item =
        Item21("slip", Correct({"c0"}), "<img src=\"../../evil.png\"/>" + Choices("1", 2));
    const QByteArray linked =
        Item21("linked", Correct({"c0"}), "<img src=\"link.png\"/>" + Choices("1", 2));
    // Six entries are left out: two names with .., one absolute path, one drive letter, one
    // backslashed climb, and a/link.png, which is marked by its third field. The manifest's hrefs
    // that climb, are absolute or name a drive are not read as items either.
    const QByteArray package = zipfiles::Make({
        {QStringLiteral("imsmanifest.xml"),
         "<manifest><resources>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"a/item.xml\"/>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"a/linked.xml\"/>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"../../outside.xml\"/>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"/etc/abs.xml\"/>"
         "<resource type=\"imsqti_item_xmlv2p1\" href=\"C:/drive.xml\"/>"
         "</resources></manifest>"},
        {QStringLiteral("a/item.xml"), item},
        {QStringLiteral("a/linked.xml"), linked},
        {QStringLiteral("../evil.png"), "evil"},
        {QStringLiteral("../../evil.png"), "evil"},
        {QStringLiteral("/etc/abs.xml"), item},
        {QStringLiteral("C:/drive.xml"), item},
        {QStringLiteral("..\\..\\outside.xml"), item},
        {QStringLiteral("a/link.png"), "/etc/passwd", true},
    });
    // readBank is given the file path, so it takes the format from the file name and bytes, as in
    // QtiIsToldByItsRootOrAsAZipFile.
    const QString source = dir.WriteBytes(QStringLiteral("exams/inner/bank.zip"), package);
    BankImport read = readBank(source, {});
    ASSERT_TRUE(read.status.ok()) << read.status.message().toStdString();
    EXPECT_EQ(read.format, Format::Qti);
    // Only a/item.xml and a/linked.xml become questions. Their pictures, ../../evil.png and the
    // link, are not taken.
    EXPECT_EQ(read.imported.imported, 2);
    const QString target = dir.Path(QStringLiteral("exams/inner/bank.dat"));
    // Writing the exam is the only step that creates files, so the directory listings below check
    // what the import leaves on disk.
    ASSERT_TRUE(
        writeImportedExam(target, headerRecord(importDefaults(source, 2)), read.imported).ok());
    // Only the exam was written.
    EXPECT_EQ(QDir(dir.Folder() + "exams/inner").entryList(QDir::Files, QDir::Name),
              (QStringList{"bank.dat", "bank.zip"}));
    // Both levels above the exam must stay empty, so no climbing entry has been written where its
    // name points.
    EXPECT_EQ(QDir(dir.Folder() + "exams").entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(dir.Folder()).entryList(QDir::Files), QStringList{});
    EXPECT_TRUE(read.imported.notes.size() >= 3) << Lines(NoteTexts(read.imported.notes));
    // The package's note comes first and counts all six entries left out.
    EXPECT_EQ(read.imported.notes[0].text,
              QStringLiteral("6 package entries left out: names that leave the package, or "
                             "links"));
}

// A package past a limit, or damaged, imports nothing and says why.
TEST(QtiPackage, LimitsAndDamageStopTheWholeImport) {
    // A two-choice item that reads as one question. It is the unit from which every package in
    // this test is built.
    const QByteArray item = Item21("a", Correct({"c0"}), Choices("1", 2));
    // Each package holds count items named i0.xml, i1.xml and so on, each padded with the given
    // bytes. A failure for the first entry therefore names i0.xml.
    const auto withItems = [&](int count, const QByteArray& padding = {}) {
        std::vector<zipfiles::Entry> items;
        for (int i = 0; i < count; ++i)
            items.push_back({QStringLiteral("i%1.xml").arg(i), item + padding});
        return zipfiles::Package(items);
    };
    // 2 MiB of blanks packs to a few kilobytes: a bomb by the real limits.
    const QByteArray bomb = withItems(1, QByteArray(2 << 20, ' '));
    // A two-item package that is built correctly and then corrupted in place below.
    QByteArray damaged = withItems(2);
    // The first item's packed bytes, damaged: they no longer inflate to what
    // their CRC says. They follow its local header (30 bytes) and name.
    qsizetype at = -1;
    // The name also appears in the central directory. The loop skips every place where it is found
    // until it finds the one that has the local header signature 30 bytes before it.
    while ((at = damaged.indexOf("i0.xml", at + 1)) >= 0 &&
           !damaged.mid(at - 30, 4).startsWith("PK\x03\x04")) {
    }
    ASSERT_GT(at, 0);
    // The name is 6 bytes long, so at + 26 is 20 bytes into the packed data when no extra field
    // follows. XOR with 0x55 changes that byte, and inflating no longer matches the stored CRC.
    damaged[at + 26] = static_cast<char>(damaged[at + 26] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray bytes;
        PackageLimits limits;
        QString failure;
    };
    // Each case fails the whole read with a message. Each is checked only by its start, because
    // the zip or XML library's own detail follows. With perEntry at 2048 bytes and total at 4096,
    // the limits are under one MiB, so the message shows 0 MiB.
    const Case cases[] = {
        {"bomb", bomb, {}, "The entry i0.xml inflates to more than 200 times its packed size."},
        {"entry",
         withItems(1, QByteArray(3000, ' ')),
         {.perEntry = 2048},
         "The entry i0.xml inflates to more than 0 MiB."},
        {"total", withItems(8), {.total = 4096}, "The package inflates to more than 0 MiB in all."},
        {"entries", withItems(3), {.entries = 3}, "The package has more than 3 entries."},
        {"truncated", withItems(2).left(200), {}, "It is not a readable zip package: "},
        {"not a zip",
         QByteArray("PK\x03\x04 and nothing else"),
         {},
         "It is not a readable zip package: "},
        {"damaged", damaged, {}, "The entry i0.xml is damaged: "},
        {"bad xml",
         zipfiles::Package(
             {{QStringLiteral("x/bad.xml"), "<assessmentItem>\n<itemBody>\n</item>"}}),
         {},
         "The XML is not well-formed: x/bad.xml, line 3: "},
    };
    // Whatever the failure, no question is returned, so a partial package never gives a partial
    // bank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = qti::read(c.bytes, c.limits);
        // The comparison is on the message's start only. For a truncated or damaged package, or
        // for bad XML, the rest comes from the underlying reader.
        EXPECT_TRUE(p.failure.startsWith(c.failure)) << p.failure.toStdString();
        EXPECT_TRUE(p.questions.empty());
    }

    // Through ReadBank, a failure is the source's status, and nothing is read.
    TempDir dir;
    // The bomb is written as a .zip file so that readBank treats it as QTI and meets the ratio
    // limit with the default limits.
    const QString source = dir.WriteBytes(QStringLiteral("bomb.zip"), bomb);
    const BankImport read = readBank(source, {});
    // At this level the read failure becomes an IoError, and its reason is the same message that
    // qti::read gives.
    EXPECT_EQ(read.status.code, exam::Status::IoError);
    EXPECT_EQ(read.status.reason,
              QStringLiteral("The entry i0.xml inflates to more than 200 times its packed size."));
    EXPECT_TRUE(read.imported.records.empty());
}

// Entities: the reader's expansion limit holds, and external ones are never
// fetched.
TEST(QtiPackage, EntitiesAreLimitedAndNeverFetched) {
    // Entity a is 40 characters. Each of b to j repeats the one before it ten times, so across
    // nine levels &j; would expand to 40 × 10^9 characters.
    QByteArray laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE questestinterop [\n"
        "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n";
    QByteArray previous = "a";
    // The entities are declared in order, b through j, and each refers only to the one declared
    // just before it.
    for (char c = 'b'; c <= 'j'; ++c) {
        laughs += QByteArray("<!ENTITY ") + c + " \"" +
                  QByteArray("&" + previous + ";").repeated(10) + "\">\n";
        previous = QByteArray(1, c);
    }
    // The only use is in a title attribute. Expanding it would hit the XML reader's limit before
    // any item is read.
    laughs += "]>\n<questestinterop><item title=\"&j;\"/></questestinterop>\n";
    // The failure comes from the XML reader as not well-formed, with a line, and not from a QTI
    // check.
    const Parsed bomb = qti::read(laughs);
    EXPECT_TRUE(bomb.failure.startsWith(QStringLiteral("The XML is not well-formed: line ")))
        << bomb.failure.toStdString();

    // A real file the entity could point to. The checks below look for its text in every part of
    // the result.
    TempDir dir;
    const QString secret = dir.WriteBytes(QStringLiteral("secret.txt"), "top secret");
    // The DOCTYPE is put between the XML declaration and the item, so the Item21 output is taken
    // from just after its own declaration.
    const QByteArray external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE assessmentItem [<!ENTITY s SYSTEM \"file://" +
        secret.toUtf8() + "\">]>\n" +
        Item21("x", Correct({"c0"}), "<p>&s;</p>" + Choices("1", 2))
            .mid(QByteArray("<?xml version=\"1.0\"?>\n").size());
    // The item may read or fail. In either case, neither the questions, the notes nor the failure
    // message may contain the file's text.
    const Parsed p = qti::read(external);
    for (const Question& q : p.questions)
        EXPECT_FALSE(Describe(q).contains(QStringLiteral("secret"))) << Describe(q).toStdString();
    for (const Note& n : p.notes) EXPECT_FALSE(n.text.contains(QStringLiteral("secret")));
    EXPECT_FALSE(p.failure.contains(QStringLiteral("top secret")));
}

}  // namespace
