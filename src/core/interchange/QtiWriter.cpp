// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes questions as a QTI 2.1 content package: one assessmentItem file per
// question, an assessmentTest with one section that names them all, the
// pictures under images/, and an imsmanifest.xml that lists every file.
//
// Texts are XHTML inside the items: line breaks go as <br/>. A browser folds
// runs of blanks and drops blanks at a line's ends, so those do not show as
// the editor holds them; character references cannot help, since the XML
// reader resolves them before any HTML is laid out.

#include <QHash>
#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>

#include "core/interchange/Interchange.h"
#include "core/interchange/QtiPackage.h"
#include "core/interchange/ZipWriter.h"

namespace interchange {

namespace {

// Namespace and schema location for the item and test files; startRoot pairs the namespace with
// its schema.
const QString kQtiNamespace = QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1");
const QString kQtiSchema = QStringLiteral(
    "http://www.imsglobal.org/xsd/imsqti_v2p1 "
    "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd");
// The content package's manifest has its own namespace and schema.
const QString kCpNamespace = QStringLiteral("http://www.imsglobal.org/xsd/imscp_v1p1");
const QString kCpSchema = QStringLiteral(
    "http://www.imsglobal.org/xsd/imscp_v1p1 http://www.imsglobal.org/xsd/imscp_v1p1.xsd");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The test file sits at the package root, item files are named by itemIdentifier, and pictures go
// under kPictureFolder.
const QString kTestFile = QStringLiteral("test.xml");
const QString kPictureFolder = QStringLiteral("images/");

// An item's identifier, which also names its file.
QString itemIdentifier(int number) { return QStringLiteral("Q%1").arg(number, 5, 10, QChar(u'0')); }

// QXmlStreamWriter puts namespaces declared before writeStartElement on that element, so both
// declarations land on the root, and later elements written without a namespace fall in the
// default one.
void startRoot(QXmlStreamWriter& xml, const QString& name, const QString& ns,
               const QString& schema) {
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    xml.writeStartElement(ns, name);
    xml.writeAttribute(kXsiNamespace, QStringLiteral("schemaLocation"), schema);
}

// A text as XHTML, its lines with <br/> between them, and the end of the
// element started for it. The layout's indenting stays out of the text.
void xhtml(QXmlStreamWriter& xml, const QString& text) {
    // Formatting is off while the text is written, since indenting would put blanks and line
    // breaks into the mixed content; the caller has opened the element and this function closes
    // it.
    xml.setAutoFormatting(false);
    qsizetype from = 0;
    // Only CRLF is a line break here: "a\r\nb" becomes a<br/>b, while a lone CR goes out as &#13;
    // through characters and a lone LF stays as written.
    for (qsizetype end = text.indexOf(QStringLiteral("\r\n")); end >= 0;
         end = text.indexOf(QStringLiteral("\r\n"), from)) {
        qti::characters(xml, text.mid(from, end - from));
        xml.writeEmptyElement(QStringLiteral("br"));
        from = end + 2;
    }
    qti::characters(xml, text.mid(from));
    // The caller's element ends before formatting comes back on, so no newline is written inside
    // it.
    xml.writeEndElement();
    xml.setAutoFormatting(true);
}

// Written through characters so that a CR in an answer survives the reader.
void value(QXmlStreamWriter& xml, const QString& text) {
    xml.writeStartElement(QStringLiteral("value"));
    qti::characters(xml, text);
    xml.writeEndElement();
}

// Declares a float outcome with a default value; used for SCORE and MAXSCORE in items and for
// SCORE in the test.
void floatOutcome(QXmlStreamWriter& xml, const QString& identifier, const QString& initial) {
    xml.writeStartElement(QStringLiteral("outcomeDeclaration"));
    xml.writeAttribute(QStringLiteral("identifier"), identifier);
    xml.writeAttribute(QStringLiteral("cardinality"), QStringLiteral("single"));
    xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("float"));
    xml.writeStartElement(QStringLiteral("defaultValue"));
    value(xml, initial);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Sets an outcome to a fixed base value; to is written as plain characters, since the callers pass
// only constants.
void setOutcome(QXmlStreamWriter& xml, const QString& identifier, const QString& baseType,
                const QString& to) {
    xml.writeStartElement(QStringLiteral("setOutcomeValue"));
    xml.writeAttribute(QStringLiteral("identifier"), identifier);
    xml.writeStartElement(QStringLiteral("baseValue"));
    xml.writeAttribute(QStringLiteral("baseType"), baseType);
    xml.writeCharacters(to);
    xml.writeEndElement();
    xml.writeEndElement();
}

QByteArray itemFile(const qti::Item& item) {
    const edit::QuestionFields& f = item.fields;
    const bool fill = item.type == exam::QuestionType::FillIn;
    const bool trueFalse = item.type == exam::QuestionType::TrueFalse;
    const bool multiple = item.type == exam::QuestionType::MultipleAnswer;
    // Any explanation that is not empty, even one of blanks only, gets a FEEDBACK outcome, its
    // setting in responseProcessing and a modalFeedback below.
    const bool explained = !f.explanation.isEmpty();

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    qti::startDocument(xml);
    startRoot(xml, QStringLiteral("assessmentItem"), kQtiNamespace, kQtiSchema);
    xml.writeAttribute(QStringLiteral("identifier"), itemIdentifier(item.number));
    xml.writeAttribute(QStringLiteral("title"), item.title);
    xml.writeAttribute(QStringLiteral("adaptive"), QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("timeDependent"), QStringLiteral("false"));

    xml.writeStartElement(QStringLiteral("responseDeclaration"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("RESPONSE"));
    // An MA response is a set of identifiers, an MC or TF response is a single identifier, and a
    // fill-in response is a string.
    xml.writeAttribute(QStringLiteral("cardinality"),
                       multiple ? QStringLiteral("multiple") : QStringLiteral("single"));
    xml.writeAttribute(QStringLiteral("baseType"),
                       fill ? QStringLiteral("string") : QStringLiteral("identifier"));
    xml.writeStartElement(QStringLiteral("correctResponse"));
    // The correct values must match what the interaction offers: the answer text, TRUE or FALSE as
    // the choices below are named, or the letters of the right choices, one for MC and any number
    // for MA.
    if (fill) {
        value(xml, f.answers.fill);
    } else if (trueFalse) {
        value(xml, f.answers.tfTrue ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    } else {
        for (const qti::Choice& c : item.choices) {
            if (c.isRight) value(xml, c.letter);
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    // SCORE starts at 0 and a right response sets it to 1, so MAXSCORE is 1.
    floatOutcome(xml, QStringLiteral("SCORE"), QStringLiteral("0"));
    floatOutcome(xml, QStringLiteral("MAXSCORE"), QStringLiteral("1"));
    if (explained) {
        xml.writeStartElement(QStringLiteral("outcomeDeclaration"));
        xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("FEEDBACK"));
        xml.writeAttribute(QStringLiteral("cardinality"), QStringLiteral("single"));
        xml.writeAttribute(QStringLiteral("baseType"), QStringLiteral("identifier"));
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("itemBody"));
    // The question's div, which xhtml fills and closes, so the picture and the interaction follow
    // it as siblings inside itemBody.
    xml.writeStartElement(QStringLiteral("div"));
    xhtml(xml, f.question);
    if (!item.picture.isEmpty()) {
        xml.writeStartElement(QStringLiteral("p"));
        // The picture's path is percent-encoded per segment, the same way as the manifest's file
        // href.
        xml.writeEmptyElement(QStringLiteral("img"));
        xml.writeAttribute(QStringLiteral("src"), qti::href(item.picture));
        xml.writeAttribute(QStringLiteral("alt"), QString());
        xml.writeEndElement();
    }
    if (fill) {
        xml.writeStartElement(QStringLiteral("p"));
        xml.writeEmptyElement(QStringLiteral("textEntryInteraction"));
        xml.writeAttribute(QStringLiteral("responseIdentifier"), QStringLiteral("RESPONSE"));
        // The box is as long as the answer, at least 1: "Paris" gives 5, and an empty answer gives
        // 1.
        xml.writeAttribute(QStringLiteral("expectedLength"),
                           QString::number(std::max<qsizetype>(f.answers.fill.size(), 1)));
        xml.writeEndElement();
    } else {
        xml.writeStartElement(QStringLiteral("choiceInteraction"));
        xml.writeAttribute(QStringLiteral("responseIdentifier"), QStringLiteral("RESPONSE"));
        // The choices keep their order: a choice may name another by its
        // letter ("Both A and B").
        xml.writeAttribute(QStringLiteral("shuffle"), QStringLiteral("false"));
        // For MA every choice written may be picked, so four non-blank choices give 4; blank
        // choices were already left out.
        xml.writeAttribute(QStringLiteral("maxChoices"),
                           multiple ? QString::number(item.choices.size()) : QStringLiteral("1"));
        // Starts a simpleChoice that xhtml fills and closes.
        const auto choice = [&](const QString& identifier, const QString& text) {
            xml.writeStartElement(QStringLiteral("simpleChoice"));
            xml.writeAttribute(QStringLiteral("identifier"), identifier);
            xhtml(xml, text);
        };
        if (trueFalse) {
            // The identifiers TRUE and FALSE match the correctResponse values above.
            choice(QStringLiteral("TRUE"), QStringLiteral("True"));
            choice(QStringLiteral("FALSE"), QStringLiteral("False"));
        } else {
            // Each choice's identifier is its letter, so a gap left by a blank choice stays a gap
            // (A, C).
            for (const qti::Choice& c : item.choices) choice(c.letter, c.text);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // Full marks for the right response; the explanation shows after any.
    xml.writeStartElement(QStringLiteral("responseProcessing"));
    xml.writeStartElement(QStringLiteral("responseCondition"));
    xml.writeStartElement(QStringLiteral("responseIf"));
    // match compares the response with the declared correct one; there is no responseElse, so a
    // wrong response leaves SCORE at its default 0.
    xml.writeStartElement(QStringLiteral("match"));
    xml.writeEmptyElement(QStringLiteral("variable"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("RESPONSE"));
    xml.writeEmptyElement(QStringLiteral("correct"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("RESPONSE"));
    xml.writeEndElement();
    setOutcome(xml, QStringLiteral("SCORE"), QStringLiteral("float"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();
    if (explained) {
        setOutcome(xml, QStringLiteral("FEEDBACK"), QStringLiteral("identifier"),
                   QStringLiteral("EXPLANATION"));
    }
    xml.writeEndElement();

    if (explained) {
        // Shown when FEEDBACK holds EXPLANATION, which responseProcessing sets whenever there is
        // an explanation; xhtml closes this element.
        xml.writeStartElement(QStringLiteral("modalFeedback"));
        xml.writeAttribute(QStringLiteral("outcomeIdentifier"), QStringLiteral("FEEDBACK"));
        xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("EXPLANATION"));
        xml.writeAttribute(QStringLiteral("showHide"), QStringLiteral("show"));
        xhtml(xml, f.explanation);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The test lists the items in the order given, and each href must be the name writeQti gives that
// item's zip entry.
QByteArray testFile(const std::vector<int>& numbers, const QString& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    qti::startDocument(xml);
    startRoot(xml, QStringLiteral("assessmentTest"), kQtiNamespace, kQtiSchema);
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("TEST"));
    xml.writeAttribute(QStringLiteral("title"), title);
    floatOutcome(xml, QStringLiteral("SCORE"), QStringLiteral("0"));
    xml.writeStartElement(QStringLiteral("testPart"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("PART"));
    // The candidate may move freely among the items and hands in all responses at once.
    xml.writeAttribute(QStringLiteral("navigationMode"), QStringLiteral("nonlinear"));
    xml.writeAttribute(QStringLiteral("submissionMode"), QStringLiteral("simultaneous"));
    xml.writeStartElement(QStringLiteral("assessmentSection"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("SECTION"));
    xml.writeAttribute(QStringLiteral("title"), title);
    xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("true"));
    // Skipped questions leave gaps in the numbers, so the refs follow the items that were written,
    // not the exam's count.
    for (int number : numbers) {
        xml.writeEmptyElement(QStringLiteral("assessmentItemRef"));
        xml.writeAttribute(QStringLiteral("identifier"), itemIdentifier(number));
        xml.writeAttribute(QStringLiteral("href"), itemIdentifier(number) + QStringLiteral(".xml"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    // The test's score is the sum of the items'.
    xml.writeStartElement(QStringLiteral("outcomeProcessing"));
    xml.writeStartElement(QStringLiteral("setOutcomeValue"));
    xml.writeAttribute(QStringLiteral("identifier"), QStringLiteral("SCORE"));
    // testVariables over SCORE sums every item's SCORE, so the most a test can give is its number
    // of items.
    xml.writeStartElement(QStringLiteral("sum"));
    xml.writeEmptyElement(QStringLiteral("testVariables"));
    xml.writeAttribute(QStringLiteral("variableIdentifier"), QStringLiteral("SCORE"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The manifest is written in one pass: the constructor opens manifest and resources, resource()
// adds entries in call order, and finish() closes both, so finish must be called once, after the
// last resource.
class Manifest {
  public:
    Manifest() : xml_(&bytes_) {
        qti::startDocument(xml_);
        startRoot(xml_, QStringLiteral("manifest"), kCpNamespace, kCpSchema);
        xml_.writeAttribute(QStringLiteral("identifier"), QStringLiteral("MANIFEST"));
        xml_.writeStartElement(QStringLiteral("metadata"));
        xml_.writeTextElement(QStringLiteral("schema"), QStringLiteral("QTIv2.1 Package"));
        xml_.writeTextElement(QStringLiteral("schemaversion"), QStringLiteral("1.0.0"));
        xml_.writeEndElement();
        // The package has no organization, so this element stays empty.
        xml_.writeEmptyElement(QStringLiteral("organizations"));
        xml_.writeStartElement(QStringLiteral("resources"));
    }

    // A resource of one file, and the resources it needs.
    void resource(const QString& identifier, const QString& type, const QString& file,
                  const QStringList& dependencies = {}) {
        xml_.writeStartElement(QStringLiteral("resource"));
        xml_.writeAttribute(QStringLiteral("identifier"), identifier);
        xml_.writeAttribute(QStringLiteral("type"), type);
        // The resource's href and its one file point at the same encoded path.
        xml_.writeAttribute(QStringLiteral("href"), qti::href(file));
        xml_.writeEmptyElement(QStringLiteral("file"));
        xml_.writeAttribute(QStringLiteral("href"), qti::href(file));
        for (const QString& d : dependencies) {
            xml_.writeEmptyElement(QStringLiteral("dependency"));
            xml_.writeAttribute(QStringLiteral("identifierref"), d);
        }
        xml_.writeEndElement();
    }

    QByteArray finish() {
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndDocument();
        return bytes_;
    }

  private:
    // Declared before xml_, so the buffer exists when the writer is constructed with a pointer to
    // it.
    QByteArray bytes_;
    QXmlStreamWriter xml_;
};

}  // namespace

Exported writeQti(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                  const QString& title) {
    Exported out;
    qti::Items items(out, examDir, qti::Texts::Markup, kPictureFolder);
    std::vector<int> numbers;
    std::vector<QString> pictureOf;  // of each item written, its picture's entry
    std::vector<QByteArray> itemFiles;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Numbers come from positions, counting from 1, so with the second of three questions
        // skipped the items are Q00001 and Q00003.
        const std::optional<qti::Item> item = items.item(static_cast<int>(i) + 1, questions[i]);
        if (!item) continue;
        // itemFiles, numbers and pictureOf grow together, one entry per written item, and are read
        // by the same index below.
        itemFiles.push_back(itemFile(*item));
        numbers.push_back(item->number);
        pictureOf.push_back(item->picture);
    }

    // The test first, which names its items; each item names its picture.
    Manifest manifest;
    QStringList itemResources;
    // Each item's resource is RES- plus its identifier, for example RES-Q00003.
    for (int number : numbers) itemResources << QStringLiteral("RES-") + itemIdentifier(number);
    // The test resource depends on every item resource.
    manifest.resource(QStringLiteral("RES-TEST"), QStringLiteral("imsqti_test_xmlv2p1"), kTestFile,
                      itemResources);
    QHash<QString, QString> resourceOfPicture;
    const std::vector<qti::Items::Picture>& pictures = items.pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Picture resources are numbered in the order the pictures were first shown: RES-IMG-1,
        // RES-IMG-2 and so on.
        resourceOfPicture.insert(pictures[i].entry, QStringLiteral("RES-IMG-%1").arg(i + 1));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        QStringList dependencies;
        // Each entry an item holds was pushed to pictures() when it was made, so this lookup finds
        // its resource.
        if (!pictureOf[i].isEmpty()) dependencies << resourceOfPicture.value(pictureOf[i]);
        manifest.resource(itemResources[static_cast<qsizetype>(i)],
                          QStringLiteral("imsqti_item_xmlv2p1"),
                          itemIdentifier(numbers[i]) + QStringLiteral(".xml"), dependencies);
    }
    for (const qti::Items::Picture& p : pictures) {
        // Pictures come last, as webcontent, each listed once however many items show it.
        manifest.resource(resourceOfPicture.value(p.entry), QStringLiteral("webcontent"), p.entry);
    }
    // The manifest first, where a reader looks for it, then the test and
    // the items it names.
    ZipWriter zip;
    zip.add(QStringLiteral("imsmanifest.xml"), manifest.finish());
    zip.add(kTestFile, testFile(numbers, qti::cleanTitle(title, QStringLiteral("Quandrel"))));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Entry names match the hrefs in the test and the manifest.
        zip.add(itemIdentifier(numbers[i]) + QStringLiteral(".xml"), itemFiles[i]);
    }
    // Adds the pictures after these entries and closes the zip; if that fails, out reports nothing
    // as written.
    qti::finishPackage(zip, items, out);
    return out;
}

}  // namespace interchange
