// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes questions as the QTI 1.2 package Canvas imports as a quiz: one
// assessment named after the exam, its items marked with Canvas's
// question_type, Canvas's quiz settings beside it, the pictures under
// web_resources/, and an imsmanifest.xml that lists every file.
//
// Canvas carries texts as HTML inside <mattext>: the HTML is character data,
// so PlainToHtml's character references reach the HTML as written, and every
// text comes back exactly. Canvas finds a picture inside the package by the
// $IMS-CC-FILEBASE$ prefix, which stands for web_resources/.

#include <QHash>
#include <QStringList>
#include <QXmlStreamWriter>

#include "core/interchange/HtmlText.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/QtiPackage.h"
#include "core/interchange/ZipWriter.h"

namespace interchange {

namespace {

const QString kQtiNamespace = QStringLiteral("http://www.imsglobal.org/xsd/ims_qtiasiv1p2");
const QString kQtiSchema = QStringLiteral(
    "http://www.imsglobal.org/xsd/ims_qtiasiv1p2 "
    "http://www.imsglobal.org/xsd/ims_qtiasiv1p2p1.xsd");
const QString kCpNamespace = QStringLiteral("http://www.imsglobal.org/xsd/imsccv1p1/imscp_v1p1");
const QString kCpSchema = QStringLiteral(
    "http://www.imsglobal.org/xsd/imsccv1p1/imscp_v1p1 "
    "http://www.imsglobal.org/xsd/imscp_v1p1.xsd");
const QString kCanvasNamespace = QStringLiteral("http://canvas.instructure.com/xsd/cccv1p0");
const QString kCanvasSchema = QStringLiteral(
    "http://canvas.instructure.com/xsd/cccv1p0 "
    "https://canvas.instructure.com/xsd/cccv1p0.xsd");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Pictures go under web_resources/images/. In an item's img src, the part that is kFileFolder is
// replaced by kFileBase, so the source reads $IMS-CC-FILEBASE$/images/ and the name.
const QString kFileFolder = QStringLiteral("web_resources/");
const QString kPictureFolder = kFileFolder + QStringLiteral("images/");
const QString kFileBase = QStringLiteral("$IMS-CC-FILEBASE$/");
// Each item has a single response under this ident. The scoring conditions' varequal elements
// refer to it through respident.
const QString kResponse = QStringLiteral("response1");
// This ident ties the displayfeedback of an explained item to its itemfeedback element.
const QString kFeedback = QStringLiteral("general_fb");

// Canvas keeps what it imports by these identifiers, and a second package
// with the same ones would update the first quiz rather than add one: the
// identifier comes from the exam's name and questions.
QString assessmentIdentifier(const QString& title, const std::vector<exam::ExamRecord>& questions) {
    // The title seeds the hash, then every question record's full bytes are folded in, in order.
    // The same name with the same questions in the same order gives the same identifier; changing
    // a byte, the order or the title gives another.
    std::size_t hash = qHash(title, 0);
    for (const exam::ExamRecord& r : questions) {
        hash = qHashBits(r.bytes().data(), exam::ExamRecord::kSize, hash);
    }
    // The hash is written as "g" followed by 16 hexadecimal digits, padded with zeros, so the
    // identifier has the same length whatever the hash's value.
    return QStringLiteral("g%1").arg(static_cast<quint64>(hash), 16, 16, QChar(u'0'));
}

// The namespace declarations are made before the element starts, so QXmlStreamWriter puts both on
// the root element. The schemaLocation attribute then uses the xsi prefix just declared.
void startRoot(QXmlStreamWriter& xml, const QString& name, const QString& ns,
               const QString& schema) {
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    xml.writeStartElement(ns, name);
    xml.writeAttribute(kXsiNamespace, QStringLiteral("schemaLocation"), schema);
}

// writeCharacters escapes the HTML's markup as XML character data. A reader that unescapes the XML
// once gets the HTML text back as built.
void mattext(QXmlStreamWriter& xml, const QString& html) {
    xml.writeStartElement(QStringLiteral("material"));
    xml.writeStartElement(QStringLiteral("mattext"));
    xml.writeAttribute(QStringLiteral("texttype"), QStringLiteral("text/html"));
    xml.writeCharacters(html);
    xml.writeEndElement();
    xml.writeEndElement();
}

void metadataField(QXmlStreamWriter& xml, const QString& label, const QString& entry) {
    xml.writeStartElement(QStringLiteral("qtimetadatafield"));
    xml.writeTextElement(QStringLiteral("fieldlabel"), label);
    xml.writeTextElement(QStringLiteral("fieldentry"), entry);
    xml.writeEndElement();
}

// A type outside these four cases gives an empty question_type.
QString questionType(exam::QuestionType type) {
    switch (type) {
        case exam::QuestionType::MultipleChoice:
            return QStringLiteral("multiple_choice_question");
        case exam::QuestionType::MultipleAnswer:
            return QStringLiteral("multiple_answers_question");
        case exam::QuestionType::FillIn:
            return QStringLiteral("short_answer_question");
        case exam::QuestionType::TrueFalse:
            return QStringLiteral("true_false_question");
    }
    return {};
}

void varequal(QXmlStreamWriter& xml, const QString& value) {
    xml.writeStartElement(QStringLiteral("varequal"));
    xml.writeAttribute(QStringLiteral("respident"), kResponse);
    qti::characters(xml, value);
    xml.writeEndElement();
}

// One <item> is written in this order: its metadata, the presentation (question, optional picture,
// response), the response processing (optional feedback condition, then the scoring condition),
// and the optional item feedback. Element starts and ends must stay paired in this order.
void item(QXmlStreamWriter& xml, const qti::Item& item, const QString& assessment) {
    const edit::QuestionFields& f = item.fields;
    const bool fill = item.type == exam::QuestionType::FillIn;
    const bool trueFalse = item.type == exam::QuestionType::TrueFalse;
    const bool multiple = item.type == exam::QuestionType::MultipleAnswer;
    const bool explained = !f.explanation.isEmpty();

    xml.writeStartElement(QStringLiteral("item"));
    xml.writeAttribute(QStringLiteral("ident"),
                       QStringLiteral("%1_%2").arg(assessment).arg(item.number));
    xml.writeAttribute(QStringLiteral("title"), item.title);
    xml.writeStartElement(QStringLiteral("itemmetadata"));
    xml.writeStartElement(QStringLiteral("qtimetadata"));
    metadataField(xml, QStringLiteral("question_type"), questionType(item.type));
    // Each item is worth one point in Canvas's metadata.
    metadataField(xml, QStringLiteral("points_possible"), QStringLiteral("1.0"));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("presentation"));
    QString question = plainToHtml(f.question);
    if (!item.picture.isEmpty()) {
        // The picture's path has kFileFolder's length cut from its front and is prefixed with
        // kFileBase. The item's picture is expected to lie under kPictureFolder, the folder the
        // Items were given.
        question += QStringLiteral("<br><img src=\"%1\" alt=\"\">")
                        .arg(kFileBase + qti::href(item.picture.mid(kFileFolder.size())));
    }
    mattext(xml, question);
    // A fill-in question takes free text through response_str/render_fib. Every other type offers
    // choices through response_lid/render_choice.
    if (fill) {
        xml.writeStartElement(QStringLiteral("response_str"));
        xml.writeAttribute(QStringLiteral("ident"), kResponse);
        xml.writeAttribute(QStringLiteral("rcardinality"), QStringLiteral("Single"));
        xml.writeStartElement(QStringLiteral("render_fib"));
        xml.writeEmptyElement(QStringLiteral("response_label"));
        xml.writeAttribute(QStringLiteral("ident"), QStringLiteral("answer1"));
        xml.writeAttribute(QStringLiteral("rshuffle"), QStringLiteral("No"));
        xml.writeEndElement();
        xml.writeEndElement();
    } else {
        xml.writeStartElement(QStringLiteral("response_lid"));
        xml.writeAttribute(QStringLiteral("ident"), kResponse);
        // Multiple-answer items allow several choices to be picked; the other choice types allow
        // one.
        xml.writeAttribute(QStringLiteral("rcardinality"),
                           multiple ? QStringLiteral("Multiple") : QStringLiteral("Single"));
        xml.writeStartElement(QStringLiteral("render_choice"));
        // The choices keep their order: a choice may name another by its
        // letter ("Both A and B").
        xml.writeAttribute(QStringLiteral("shuffle"), QStringLiteral("No"));
        const auto label = [&](const QString& ident, const QString& html) {
            xml.writeStartElement(QStringLiteral("response_label"));
            xml.writeAttribute(QStringLiteral("ident"), ident);
            mattext(xml, html);
            xml.writeEndElement();
        };
        if (trueFalse) {
            // True/false items get fixed TRUE and FALSE idents, which the scoring condition
            // matches from the stored answer.
            label(QStringLiteral("TRUE"), QStringLiteral("True"));
            label(QStringLiteral("FALSE"), QStringLiteral("False"));
        } else {
            // Each choice's letter is its ident, and the scoring condition below names the right
            // choices by those letters.
            for (const qti::Choice& c : item.choices) label(c.letter, plainToHtml(c.text));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("resprocessing"));
    xml.writeStartElement(QStringLiteral("outcomes"));
    // SCORE runs from 0 to 100 and is set to 100 only by the scoring condition.
    xml.writeEmptyElement(QStringLiteral("decvar"));
    xml.writeAttribute(QStringLiteral("maxvalue"), QStringLiteral("100"));
    xml.writeAttribute(QStringLiteral("minvalue"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("varname"), QStringLiteral("SCORE"));
    xml.writeAttribute(QStringLiteral("vartype"), QStringLiteral("Decimal"));
    xml.writeEndElement();
    // The explanation shows after any response.
    if (explained) {
        xml.writeStartElement(QStringLiteral("respcondition"));
        // continue="Yes" lets processing go on to the scoring condition after this one. <other>
        // matches any response, so the explanation always shows.
        xml.writeAttribute(QStringLiteral("continue"), QStringLiteral("Yes"));
        xml.writeStartElement(QStringLiteral("conditionvar"));
        xml.writeEmptyElement(QStringLiteral("other"));
        xml.writeEndElement();
        xml.writeEmptyElement(QStringLiteral("displayfeedback"));
        xml.writeAttribute(QStringLiteral("feedbacktype"), QStringLiteral("Response"));
        xml.writeAttribute(QStringLiteral("linkrefid"), kFeedback);
        xml.writeEndElement();
    }
    // Full marks for the right response: for multiple answers, every right
    // choice and none of the others.
    xml.writeStartElement(QStringLiteral("respcondition"));
    // continue="No" stops processing once the right response has matched.
    xml.writeAttribute(QStringLiteral("continue"), QStringLiteral("No"));
    xml.writeStartElement(QStringLiteral("conditionvar"));
    if (fill) {
        varequal(xml, f.answers.fill);
    } else if (trueFalse) {
        varequal(xml, f.answers.tfTrue ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    } else if (!multiple) {
        // Single-choice items name each right choice in one conditionvar.
        for (const qti::Choice& c : item.choices) {
            if (c.isRight) varequal(xml, c.letter);
        }
    } else {
        // For example, choices A and C right and B wrong give and(A, not B, C). Picking A and C
        // alone scores, while picking B as well, or leaving C out, does not.
        xml.writeStartElement(QStringLiteral("and"));
        for (const qti::Choice& c : item.choices) {
            if (!c.isRight) xml.writeStartElement(QStringLiteral("not"));
            varequal(xml, c.letter);
            if (!c.isRight) xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("setvar"));
    xml.writeAttribute(QStringLiteral("action"), QStringLiteral("Set"));
    xml.writeAttribute(QStringLiteral("varname"), QStringLiteral("SCORE"));
    xml.writeCharacters(QStringLiteral("100"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    if (explained) {
        xml.writeStartElement(QStringLiteral("itemfeedback"));
        xml.writeAttribute(QStringLiteral("ident"), kFeedback);
        xml.writeStartElement(QStringLiteral("flow_mat"));
        mattext(xml, plainToHtml(f.explanation));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Canvas's own settings of the quiz.
QByteArray quizSettings(const QString& assessment, const QString& title, int points) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    qti::startDocument(xml);
    startRoot(xml, QStringLiteral("quiz"), kCanvasNamespace, kCanvasSchema);
    xml.writeAttribute(QStringLiteral("identifier"), assessment);
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeTextElement(QStringLiteral("shuffle_answers"), QStringLiteral("false"));
    xml.writeTextElement(QStringLiteral("points_possible"), QString::number(points));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The file's path is given both as the resource's href and as its one file entry. A dependency,
// when given, names another resource by its identifier.
void resource(QXmlStreamWriter& xml, const QString& identifier, const QString& type,
              const QString& file, const QString& dependency = {}) {
    xml.writeStartElement(QStringLiteral("resource"));
    xml.writeAttribute(QStringLiteral("identifier"), identifier);
    xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeAttribute(QStringLiteral("href"), qti::href(file));
    xml.writeEmptyElement(QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("href"), qti::href(file));
    if (!dependency.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("dependency"));
        xml.writeAttribute(QStringLiteral("identifierref"), dependency);
    }
    xml.writeEndElement();
}

// The manifest lists the assessment, which depends on the settings, then the settings, then one
// webcontent resource per picture.
QByteArray manifest(const QString& assessment, const QString& file, const QString& settings,
                    const std::vector<qti::Items::Picture>& pictures) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    qti::startDocument(xml);
    startRoot(xml, QStringLiteral("manifest"), kCpNamespace, kCpSchema);
    xml.writeAttribute(QStringLiteral("identifier"), assessment + QStringLiteral("_manifest"));
    xml.writeStartElement(QStringLiteral("metadata"));
    xml.writeTextElement(QStringLiteral("schema"), QStringLiteral("IMS Content"));
    xml.writeTextElement(QStringLiteral("schemaversion"), QStringLiteral("1.1.3"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("organizations"));
    xml.writeStartElement(QStringLiteral("resources"));
    // The settings resource's identifier is the assessment's plus "_meta". It is both declared
    // here and named in the assessment's dependency, so the two must match.
    const QString settingsResource = assessment + QStringLiteral("_meta");
    resource(xml, assessment, QStringLiteral("imsqti_xmlv1p2"), file, settingsResource);
    resource(xml, settingsResource,
             QStringLiteral("associatedcontent/imscc_xmlv1p1/learning-application-resource"),
             settings);
    // Picture resources are numbered from 1: _file1, _file2 and so on.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        resource(xml, assessment + QStringLiteral("_file%1").arg(i + 1),
                 QStringLiteral("webcontent"), pictures[i].entry);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace

Exported writeCanvasQti(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                        const QString& title) {
    Exported out;
    // Items turns each exam record into a qti::Item with texts as escaped HTML and picture entries
    // under kPictureFolder. It reports into `out` and gathers the pictures the manifest lists.
    qti::Items items(out, examDir, qti::Texts::EscapedHtml, kPictureFolder);
    const QString shownTitle = qti::cleanTitle(title, QStringLiteral("Quandrel"));
    // The identifier is hashed from the cleaned title rather than the raw one, so titles that
    // clean to the same text give the same identifier for the same questions.
    const QString assessment = assessmentIdentifier(shownTitle, questions);
    // The assessment lies at <id>/<id>.xml and Canvas's settings at <id>/assessment_meta.xml, both
    // named in the manifest.
    const QString file = assessment + u'/' + assessment + QStringLiteral(".xml");
    const QString settings = assessment + QStringLiteral("/assessment_meta.xml");

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    qti::startDocument(xml);
    startRoot(xml, QStringLiteral("questestinterop"), kQtiNamespace, kQtiSchema);
    xml.writeStartElement(QStringLiteral("assessment"));
    xml.writeAttribute(QStringLiteral("ident"), assessment);
    xml.writeAttribute(QStringLiteral("title"), shownTitle);
    xml.writeStartElement(QStringLiteral("section"));
    xml.writeAttribute(QStringLiteral("ident"), QStringLiteral("root_section"));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // A question that items.item cannot take gives nullopt and leaves no <item> element.
        const std::optional<qti::Item> taken = items.item(static_cast<int>(i) + 1, questions[i]);
        if (taken) item(xml, *taken, assessment);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    ZipWriter zip;
    // The manifest needs items.pictures() and the settings need out.written, and both are known
    // only after every item has been built. So the zip is filled only after the assessment XML is
    // complete.
    zip.add(QStringLiteral("imsmanifest.xml"),
            manifest(assessment, file, settings, items.pictures()));
    zip.add(file, bytes);
    zip.add(settings, quizSettings(assessment, shownTitle, out.written));
    // finishPackage is called last, with the zip, the items and `out`, after the three XML files
    // are added.
    qti::finishPackage(zip, items, out);
    return out;
}

}  // namespace interchange
