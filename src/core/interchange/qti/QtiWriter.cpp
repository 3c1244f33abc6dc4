// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes questions as a QTI 2.1 content package: one assessmentItem file per
// question, an assessmentTest with one section that names them all, the
// pictures under images/, and an imsmanifest.xml that lists every file.
// Topics are sections nested in that one, a level each; it is hidden from
// the candidate (visible="false"), so it names no topic itself. A node's Per
// run is the selection of its section.
//
// Texts are XHTML inside the items: line breaks go as <br/>. A browser folds
// runs of blanks and drops blanks at a line's ends, so those do not show as
// the editor holds them; character references cannot help, since the XML
// reader resolves them before any HTML is laid out.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "core/interchange/bank/Topics.h"
#include "core/interchange/package/ZipWriter.h"
#include "core/interchange/qti/Qti.h"
#include "core/interchange/qti/Qti21Reader.h"
#include "core/interchange/qti/QtiPackage.h"
#include "core/interchange/xml/XmlWriter.h"

namespace interchange::qti {

using namespace bank;

namespace {

using namespace Qt::StringLiterals;

constexpr QLatin1StringView kQtiNamespace = "http://www.imsglobal.org/xsd/imsqti_v2p1"_L1;
constexpr QLatin1StringView kQtiSchema =
    "http://www.imsglobal.org/xsd/imsqti_v2p1 "
    "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd"_L1;
constexpr QLatin1StringView kCpNamespace = "http://www.imsglobal.org/xsd/imscp_v1p1"_L1;
constexpr QLatin1StringView kCpSchema =
    "http://www.imsglobal.org/xsd/imscp_v1p1 http://www.imsglobal.org/xsd/imscp_v1p1.xsd"_L1;

const QString kTestFile = QStringLiteral("test.xml");
const QString kPictureFolder = QStringLiteral("images/");

// An item's identifier, which also names its file.
QString itemIdentifier(int number) {
    char identifier[16];
    const int length = std::snprintf(identifier, sizeof identifier, "Q%05d", number);
    return QString::fromLatin1(identifier, length);
}

// A text as XHTML, its lines with <br/> between them, and the end of the
// element started for it (with startMixed, so no indenting enters the text).
void xhtml(XmlWriter& xml, QStringView text) {
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 == text.size() || text[cr + 1] != u'\n') continue;
        xml.text(text.mid(from, cr - from));
        xml.start("br"_L1).end();
        from = cr + 2;
    }
    xml.text(text.mid(from));
    xml.end();
}

void floatOutcome(XmlWriter& xml, QStringView identifier, QStringView initial) {
    xml.start("outcomeDeclaration"_L1)
        .attribute("identifier"_L1, identifier)
        .attribute("cardinality"_L1, u"single")
        .attribute("baseType"_L1, u"float");
    xml.start("defaultValue"_L1).element("value"_L1, initial).end();
    xml.end();
}

void setOutcome(XmlWriter& xml, QStringView identifier, QStringView baseType, QStringView to) {
    xml.start("setOutcomeValue"_L1).attribute("identifier"_L1, identifier);
    xml.start("baseValue"_L1).attribute("baseType"_L1, baseType).text(to).end();
    xml.end();
}

// What a test taker answers with; the right answer is declared with it.
void responseDeclaration(XmlWriter& xml, const qti::Item& item) {
    const edit::QuestionFields& f = item.fields;
    const bool fill = item.type == exam::QuestionType::FillIn;
    xml.start("responseDeclaration"_L1)
        .attribute("identifier"_L1, u"RESPONSE")
        .attribute("cardinality"_L1,
                   item.type == exam::QuestionType::MultipleAnswer ? u"multiple" : u"single")
        .attribute("baseType"_L1, fill ? u"string" : u"identifier");
    xml.start("correctResponse"_L1);
    if (fill) {
        xml.element("value"_L1, f.answers.fill);
    } else if (item.type == exam::QuestionType::TrueFalse) {
        xml.element("value"_L1, f.answers.tfTrue ? u"TRUE" : u"FALSE");
    } else {
        for (const qti::Choice& c : item.choices) {
            if (c.isRight) xml.element("value"_L1, QStringView(&c.letter, 1));
        }
    }
    xml.end().end();
}

void itemBody(XmlWriter& xml, const qti::Item& item) {
    const edit::QuestionFields& f = item.fields;
    xml.start("itemBody"_L1);
    xhtml(xml.startMixed("div"_L1), f.question);
    if (!item.picture.isEmpty()) {
        xml.start("p"_L1);
        xml.start("img"_L1).attribute("src"_L1, qti::href(item.picture)).attribute("alt"_L1, u"");
        xml.end().end();
    }
    if (item.type == exam::QuestionType::FillIn) {
        xml.start("p"_L1);
        xml.start("textEntryInteraction"_L1)
            .attribute("responseIdentifier"_L1, u"RESPONSE")
            .attribute("expectedLength"_L1, std::max<qsizetype>(f.answers.fill.size(), 1));
        xml.end().end();
    } else {
        const bool multiple = item.type == exam::QuestionType::MultipleAnswer;
        // The choices keep their order: a choice may name another by its
        // letter ("Both A and B").
        xml.start("choiceInteraction"_L1)
            .attribute("responseIdentifier"_L1, u"RESPONSE")
            .attribute("shuffle"_L1, u"false")
            .attribute("maxChoices"_L1,
                       multiple ? static_cast<qint64>(item.choices.size()) : qint64(1));
        const auto choice = [&](QStringView identifier, QStringView text) {
            xhtml(xml.startMixed("simpleChoice"_L1).attribute("identifier"_L1, identifier), text);
        };
        if (item.type == exam::QuestionType::TrueFalse) {
            choice(u"TRUE", u"True");
            choice(u"FALSE", u"False");
        } else {
            for (const qti::Choice& c : item.choices) choice(QStringView(&c.letter, 1), c.text);
        }
        xml.end();
    }
    xml.end();
}

// Full marks for the right response; the explanation shows after any.
void responseProcessing(XmlWriter& xml, bool explained) {
    xml.start("responseProcessing"_L1);
    xml.start("responseCondition"_L1);
    xml.start("responseIf"_L1);
    xml.start("match"_L1);
    xml.start("variable"_L1).attribute("identifier"_L1, u"RESPONSE").end();
    xml.start("correct"_L1).attribute("identifier"_L1, u"RESPONSE").end();
    xml.end();
    setOutcome(xml, u"SCORE", u"float", u"1");
    xml.end().end();
    if (explained) setOutcome(xml, u"FEEDBACK", u"identifier", u"EXPLANATION");
    xml.end();
}

// The item's file, written after whatever the writer holds.
void itemFile(XmlWriter& xml, const qti::Item& item, const QString& identifier) {
    const edit::QuestionFields& f = item.fields;
    const bool explained = !f.explanation.isEmpty();
    qti::startDocument(xml, "assessmentItem"_L1, kQtiNamespace, kQtiSchema);
    xml.attribute("identifier"_L1, identifier)
        .attribute("title"_L1, item.title)
        .attribute("adaptive"_L1, u"false")
        .attribute("timeDependent"_L1, u"false");
    responseDeclaration(xml, item);
    floatOutcome(xml, u"SCORE", u"0");
    floatOutcome(xml, u"MAXSCORE", u"1");
    if (explained) {
        xml.start("outcomeDeclaration"_L1)
            .attribute("identifier"_L1, u"FEEDBACK")
            .attribute("cardinality"_L1, u"single")
            .attribute("baseType"_L1, u"identifier")
            .end();
    }
    itemBody(xml, item);
    responseProcessing(xml, explained);
    if (explained) {
        xml.startMixed("modalFeedback"_L1)
            .attribute("outcomeIdentifier"_L1, u"FEEDBACK")
            .attribute("identifier"_L1, u"EXPLANATION")
            .attribute("showHide"_L1, u"show");
        xhtml(xml, f.explanation);
    }
    xml.endDocument();
}

// A resource of one file, left open for the resources it needs.
void resource(XmlWriter& xml, QStringView identifier, QStringView type, const QString& file) {
    const QString href = qti::href(file);
    xml.start("resource"_L1)
        .attribute("identifier"_L1, identifier)
        .attribute("type"_L1, type)
        .attribute("href"_L1, href);
    xml.start("file"_L1).attribute("href"_L1, href).end();
}

void dependency(XmlWriter& xml, QStringView identifier) {
    xml.start("dependency"_L1).attribute("identifierref"_L1, identifier).end();
}

QString pictureResource(int number) { return QStringLiteral("RES-IMG-%1").arg(number); }

// What each part of the items gives the package: the item files one after
// the other, and the items' lines in the manifest and the test.
struct ItemsPart {
    struct File {
        QString identifier;
        int number = 0;  // the question's, in the exam
        qsizetype from = 0;
        qsizetype length = 0;
    };
    ItemsPart(qsizetype items, int dependencyDepth, int resourceDepth)
        : files(3072 * items),  // some 2.5 KB of markup and text for each
          dependencies(64 * items, dependencyDepth),
          resources(256 * items, resourceDepth) {}

    void add(const qti::Item& item) {
        const QString identifier = itemIdentifier(item.number);
        const QString file = identifier + QStringLiteral(".xml");
        const QString resourceName = QStringLiteral("RES-") + identifier;
        const qsizetype from = files.size();
        itemFile(files, item, identifier);
        written.push_back({identifier, item.number, from, files.size() - from});
        dependency(dependencies, resourceName);
        resource(resources, resourceName, u"imsqti_item_xmlv2p1", file);
        if (item.pictureNumber > 0) dependency(resources, pictureResource(item.pictureNumber));
        resources.end();
    }

    XmlWriter files;
    std::vector<File> written;
    XmlWriter dependencies;  // the test's, on its items
    XmlWriter resources;
};

// The levels of each written item's topic, in the exam's order.
std::vector<QStringList> topicsInOrder(const std::vector<ItemsPart>& items,
                                       const std::vector<exam::TopicPath>& topics) {
    std::vector<QStringList> order;
    for (const ItemsPart& part : items) {
        for (const ItemsPart::File& f : part.written)
            order.push_back(bank::topicAt(topics, static_cast<std::size_t>(f.number - 1)).levels());
    }
    return order;
}

// Calls `open(i, depth)` for each section that item `i` of `order` opens: the
// section of its first `depth` levels, wherever the topic changes to one under
// it from one that is not.
void forEachSection(const std::vector<QStringList>& order,
                    const std::function<void(std::size_t, qsizetype)>& open) {
    QStringList was;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QStringList& levels = order[i];
        qsizetype same = 0;
        while (same < was.size() && same < levels.size() && was[same] == levels[same]) ++same;
        for (qsizetype depth = same + 1; depth <= levels.size(); ++depth) open(i, depth);
        was = levels;
    }
}

// The test's references to the items, in the exam's order, each inside the
// sections of its topic. A section opens wherever the topic changes, so a
// topic whose questions are apart in the exam has a section for each run of
// them, and the questions keep their order. A node with a section of its own
// (one section for all its questions) has its Per run as the section's
// selection, and its At least as an element of our own inside it.
void references(XmlWriter& test, const std::vector<ItemsPart>& items,
                const std::vector<exam::TopicPath>& topics,
                const std::vector<bank::GroupDraw>& draws, Exported& out) {
    const std::vector<QStringList> order = topicsInOrder(items, topics);
    std::map<exam::TopicPath, int> sectionsOf;
    if (!draws.empty()) {
        forEachSection(order, [&](std::size_t i, qsizetype depth) {
            ++sectionsOf[exam::TopicPath(order[i].first(depth))];
        });
    }
    const std::map<exam::TopicPath, bank::GroupDraw> selected = qti::placedDraws(
        draws,
        [&](const exam::TopicPath& node) {
            const auto found = sectionsOf.find(node);
            return found != sectionsOf.end() && found->second == 1;
        },
        out);

    QStringList open;  // the levels of the sections open
    int sections = 0;
    std::size_t next = 0;
    for (const ItemsPart& part : items) {
        for (const ItemsPart::File& f : part.written) {
            const QStringList& levels = order[next++];
            qsizetype same = 0;
            while (same < open.size() && same < levels.size() && open[same] == levels[same]) ++same;
            for (; open.size() > same; open.removeLast()) test.end();
            for (; open.size() < levels.size(); open.append(levels[open.size()])) {
                test.start("assessmentSection"_L1)
                    .attribute("identifier"_L1, QStringLiteral("SECTION-%1").arg(++sections))
                    .attribute("title"_L1, levels[open.size()])
                    .attribute("visible"_L1, u"true");
                if (selected.empty()) continue;
                const auto draw = selected.find(exam::TopicPath(levels.first(open.size() + 1)));
                if (draw == selected.end()) continue;
                test.start("selection"_L1)
                    .attribute("select"_L1, static_cast<qint64>(draw->second.perRun));
                if (const std::optional<qint32> atLeast = draw->second.atLeast) {
                    test.start(qti::kAtLeastElement)
                        .attribute("xmlns"_L1, qti::kBlueprintNamespace)
                        .text(QString::number(*atLeast))
                        .end();
                }
                test.end();
            }
            test.start("assessmentItemRef"_L1)
                .attribute("identifier"_L1, f.identifier)
                .attribute("href"_L1, f.identifier + QStringLiteral(".xml"))
                .end();
        }
    }
    for (; !open.isEmpty(); open.removeLast()) test.end();
}

}  // namespace

Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
               const QString& title, const std::vector<exam::TopicPath>& topics,
               const std::vector<bank::GroupDraw>& draws) {
    Exported out;
    qti::Items taken(out, examDir, qti::Texts::Markup, kPictureFolder);
    const QString testTitle = qti::cleanTitle(title, QStringLiteral("Quandrel"));

    // The manifest lists the test first, which needs its items; then each
    // item, which needs its picture; then the pictures.
    XmlWriter manifest;
    qti::startDocument(manifest, "manifest"_L1, kCpNamespace, kCpSchema);
    manifest.attribute("identifier"_L1, u"MANIFEST");
    manifest.start("metadata"_L1)
        .element("schema"_L1, u"QTIv2.1 Package")
        .element("schemaversion"_L1, u"1.0.0")
        .end();
    manifest.start("organizations"_L1).end();
    manifest.start("resources"_L1);
    resource(manifest, u"RES-TEST", u"imsqti_test_xmlv2p1", kTestFile);
    const int dependencyDepth = manifest.depth();
    const int resourceDepth = dependencyDepth - 1;

    XmlWriter test;
    qti::startDocument(test, "assessmentTest"_L1, kQtiNamespace, kQtiSchema);
    test.attribute("identifier"_L1, u"TEST").attribute("title"_L1, testTitle);
    floatOutcome(test, u"SCORE", u"0");
    test.start("testPart"_L1)
        .attribute("identifier"_L1, u"PART")
        .attribute("navigationMode"_L1, u"nonlinear")
        .attribute("submissionMode"_L1, u"simultaneous");
    test.start("assessmentSection"_L1)
        .attribute("identifier"_L1, u"SECTION")
        .attribute("title"_L1, testTitle)
        .attribute("visible"_L1, u"false");

    // The items, in parts at the same time; each part's files one after the
    // other in one piece of memory.
    const std::vector<base::Part> parts = base::partsOf(questions.size());
    std::vector<ItemsPart> items;
    for (const base::Part& p : parts) {
        items.emplace_back(static_cast<qsizetype>(p.to - p.from), dependencyDepth, resourceDepth);
    }
    taken.take(questions, parts, [&](std::size_t p, const qti::Item& item) { items[p].add(item); });

    std::vector<QByteArray> manifestPieces{manifest.takeWritten()};
    for (ItemsPart& part : items) manifestPieces.push_back(part.dependencies.finish());
    manifest.end();
    manifestPieces.push_back(manifest.takeWritten());
    for (ItemsPart& part : items) manifestPieces.push_back(part.resources.finish());
    for (const qti::Items::Picture& p : taken.pictures()) {
        resource(manifest, pictureResource(p.number), u"webcontent", p.entry);
        manifest.end();
    }
    manifestPieces.push_back(manifest.finish());

    references(test, items, topics, draws, out);
    test.end().end();
    // The test's score is the sum of the items'.
    test.start("outcomeProcessing"_L1);
    test.start("setOutcomeValue"_L1).attribute("identifier"_L1, u"SCORE");
    test.start("sum"_L1);
    test.start("testVariables"_L1).attribute("variableIdentifier"_L1, u"SCORE").end();
    const QByteArray testFile = test.finish();

    // The manifest first, where a reader looks for it, then the test and
    // the items it names.
    ZipWriter zip;
    zip.add(QStringLiteral("imsmanifest.xml"), manifestPieces);
    zip.add(kTestFile, testFile);
    for (ItemsPart& part : items) {
        const QByteArray files = part.files.takeWritten();
        for (const ItemsPart::File& f : part.written) {
            zip.add(f.identifier + QStringLiteral(".xml"), files, f.from, f.length);
        }
    }
    qti::finishPackage(zip, taken, out);
    return out;
}

}  // namespace interchange::qti
