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
//
// Canvas's question groups are sections that do not nest: a topic is a group
// titled with its path in file form, and the assessment's metadata marks
// those titles as paths, which our reader alone takes them for. The group of
// a topic with a Per run selects that many of its questions, with its At
// least in the selection's extension, where our reader alone looks; the
// others have no selection, and so ask all of theirs.

#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/Topics.h"
#include "core/interchange/package/ZipWriter.h"
#include "core/interchange/qti/Qti.h"
#include "core/interchange/qti/Qti12Reader.h"
#include "core/interchange/qti/QtiPackage.h"
#include "core/interchange/xml/XmlWriter.h"

namespace interchange::qti {

using namespace bank;

namespace {

using namespace Qt::StringLiterals;

constexpr QLatin1StringView kQtiNamespace = "http://www.imsglobal.org/xsd/ims_qtiasiv1p2"_L1;
constexpr QLatin1StringView kQtiSchema =
    "http://www.imsglobal.org/xsd/ims_qtiasiv1p2 "
    "http://www.imsglobal.org/xsd/ims_qtiasiv1p2p1.xsd"_L1;
constexpr QLatin1StringView kCpNamespace = "http://www.imsglobal.org/xsd/imsccv1p1/imscp_v1p1"_L1;
constexpr QLatin1StringView kCpSchema =
    "http://www.imsglobal.org/xsd/imsccv1p1/imscp_v1p1 "
    "http://www.imsglobal.org/xsd/imscp_v1p1.xsd"_L1;
constexpr QLatin1StringView kCanvasNamespace = "http://canvas.instructure.com/xsd/cccv1p0"_L1;
constexpr QLatin1StringView kCanvasSchema =
    "http://canvas.instructure.com/xsd/cccv1p0 "
    "https://canvas.instructure.com/xsd/cccv1p0.xsd"_L1;

const QString kFileFolder = QStringLiteral("web_resources/");
const QString kPictureFolder = kFileFolder + QStringLiteral("images/");
const QString kFileBase = QStringLiteral("$IMS-CC-FILEBASE$/");
constexpr QStringView kResponse = u"response1";
constexpr QStringView kFeedback = u"general_fb";

// A hash of the bytes that comes out the same on every run (Qt's own hashes
// are seeded afresh in each process): four lanes of multiply and rotate, as
// fast as the bytes can be read.
constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ULL;

quint64 mix(quint64 hash, quint64 word) { return std::rotl((hash ^ word) * kMultiplier, 29); }

quint64 stableHash(const char* bytes, std::size_t size) {
    std::array<quint64, 4> lanes{1, 2, 3, 4};
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            quint64 word = 0;
            std::memcpy(&word, bytes + at + 8 * i, 8);
            lanes[i] = mix(lanes[i], word);
        }
    }
    quint64 hash = size;
    for (quint64 lane : lanes) hash = mix(hash, lane);
    for (; at < size; ++at) hash = mix(hash, static_cast<uchar>(bytes[at]));
    return hash ^ (hash >> 31);
}

// Canvas keeps what it imports by these identifiers, and a second package
// with the same ones would update the first quiz rather than add one: the
// identifier comes from the exam's name and questions, the same each time.
QString assessmentIdentifier(const QString& title, const std::vector<exam::ExamRecord>& questions) {
    std::vector<quint64> hashes(questions.size());
    const std::vector<base::Part> parts = base::partsOf(questions.size());
    base::inParallel(parts.size(), [&](std::size_t p) {
        for (std::size_t i = parts[p].from; i < parts[p].to; ++i) {
            hashes[i] = stableHash(questions[i].bytes().data(), exam::ExamRecord::kSize);
        }
    });
    const QByteArray name = title.toUtf8();
    quint64 hash = stableHash(name.constData(), static_cast<std::size_t>(name.size()));
    for (quint64 h : hashes) hash = mix(hash, h);
    return QStringLiteral("g%1").arg(hash, 16, 16, QChar(u'0'));
}

void mattext(XmlWriter& xml, QStringView html) {
    xml.start("material"_L1);
    xml.start("mattext"_L1).attribute("texttype"_L1, u"text/html").text(html).end();
    xml.end();
}

void metadataField(XmlWriter& xml, QStringView label, QStringView entry) {
    xml.start("qtimetadatafield"_L1)
        .element("fieldlabel"_L1, label)
        .element("fieldentry"_L1, entry)
        .end();
}

QStringView questionType(exam::QuestionType type) {
    switch (type) {
        case exam::QuestionType::MultipleChoice:
            return u"multiple_choice_question";
        case exam::QuestionType::MultipleAnswer:
            return u"multiple_answers_question";
        case exam::QuestionType::FillIn:
            return u"short_answer_question";
        case exam::QuestionType::TrueFalse:
            return u"true_false_question";
    }
    return {};
}

void varequal(XmlWriter& xml, QStringView value) {
    xml.start("varequal"_L1).attribute("respident"_L1, kResponse).text(value).end();
}

void presentation(XmlWriter& xml, const qti::Item& item) {
    const edit::QuestionFields& f = item.fields;
    xml.start("presentation"_L1);
    QString question = plainToHtml(f.question);
    if (!item.picture.isEmpty()) {
        question += QStringLiteral("<br><img src=\"%1\" alt=\"\">")
                        .arg(kFileBase + qti::href(item.picture.mid(kFileFolder.size())));
    }
    mattext(xml, question);
    if (item.type == exam::QuestionType::FillIn) {
        xml.start("response_str"_L1)
            .attribute("ident"_L1, kResponse)
            .attribute("rcardinality"_L1, u"Single");
        xml.start("render_fib"_L1);
        xml.start("response_label"_L1)
            .attribute("ident"_L1, u"answer1")
            .attribute("rshuffle"_L1, u"No")
            .end();
        xml.end().end();
    } else {
        xml.start("response_lid"_L1)
            .attribute("ident"_L1, kResponse)
            .attribute("rcardinality"_L1,
                       item.type == exam::QuestionType::MultipleAnswer ? u"Multiple" : u"Single");
        // The choices keep their order: a choice may name another by its
        // letter ("Both A and B").
        xml.start("render_choice"_L1).attribute("shuffle"_L1, u"No");
        const auto label = [&](QStringView ident, QStringView html) {
            xml.start("response_label"_L1).attribute("ident"_L1, ident);
            mattext(xml, html);
            xml.end();
        };
        if (item.type == exam::QuestionType::TrueFalse) {
            label(u"TRUE", u"True");
            label(u"FALSE", u"False");
        } else {
            for (const qti::Choice& c : item.choices) {
                label(QStringView(&c.letter, 1), plainToHtml(c.text));
            }
        }
        xml.end().end();
    }
    xml.end();
}

// Full marks for the right response: for multiple answers, every right
// choice and none of the others. The explanation shows after any response.
void resprocessing(XmlWriter& xml, const qti::Item& item) {
    const edit::QuestionFields& f = item.fields;
    xml.start("resprocessing"_L1);
    xml.start("outcomes"_L1);
    xml.start("decvar"_L1)
        .attribute("maxvalue"_L1, u"100")
        .attribute("minvalue"_L1, u"0")
        .attribute("varname"_L1, u"SCORE")
        .attribute("vartype"_L1, u"Decimal")
        .end();
    xml.end();
    if (!f.explanation.isEmpty()) {
        xml.start("respcondition"_L1).attribute("continue"_L1, u"Yes");
        xml.start("conditionvar"_L1).start("other"_L1).end().end();
        xml.start("displayfeedback"_L1)
            .attribute("feedbacktype"_L1, u"Response")
            .attribute("linkrefid"_L1, kFeedback)
            .end();
        xml.end();
    }
    xml.start("respcondition"_L1).attribute("continue"_L1, u"No");
    xml.start("conditionvar"_L1);
    if (item.type == exam::QuestionType::FillIn) {
        varequal(xml, f.answers.fill);
    } else if (item.type == exam::QuestionType::TrueFalse) {
        varequal(xml, f.answers.tfTrue ? u"TRUE" : u"FALSE");
    } else if (item.type == exam::QuestionType::MultipleChoice) {
        for (const qti::Choice& c : item.choices) {
            if (c.isRight) varequal(xml, QStringView(&c.letter, 1));
        }
    } else {
        xml.start("and"_L1);
        for (const qti::Choice& c : item.choices) {
            if (!c.isRight) xml.start("not"_L1);
            varequal(xml, QStringView(&c.letter, 1));
            if (!c.isRight) xml.end();
        }
        xml.end();
    }
    xml.end();
    xml.start("setvar"_L1)
        .attribute("action"_L1, u"Set")
        .attribute("varname"_L1, u"SCORE")
        .text(u"100")
        .end();
    xml.end().end();
}

void item(XmlWriter& xml, const qti::Item& item, const QString& assessment) {
    xml.start("item"_L1)
        .attribute("ident"_L1, assessment + u'_' + QString::number(item.number))
        .attribute("title"_L1, item.title);
    xml.start("itemmetadata"_L1).start("qtimetadata"_L1);
    metadataField(xml, u"question_type", questionType(item.type));
    metadataField(xml, u"points_possible", u"1.0");
    xml.end().end();
    presentation(xml, item);
    resprocessing(xml, item);
    if (!item.fields.explanation.isEmpty()) {
        xml.start("itemfeedback"_L1).attribute("ident"_L1, kFeedback);
        xml.start("flow_mat"_L1);
        mattext(xml, plainToHtml(item.fields.explanation));
        xml.end().end();
    }
    xml.end();
}

// Canvas's own settings of the quiz.
QByteArray quizSettings(const QString& assessment, const QString& title, int points) {
    XmlWriter xml;
    qti::startDocument(xml, "quiz"_L1, kCanvasNamespace, kCanvasSchema);
    xml.attribute("identifier"_L1, assessment)
        .element("title"_L1, title)
        .element("shuffle_answers"_L1, u"false")
        .element("points_possible"_L1, QString::number(points));
    return xml.finish();
}

void resource(XmlWriter& xml, const QString& identifier, QStringView type, const QString& file,
              const QString& dependency = {}) {
    const QString href = qti::href(file);
    xml.start("resource"_L1)
        .attribute("identifier"_L1, identifier)
        .attribute("type"_L1, type)
        .attribute("href"_L1, href);
    xml.start("file"_L1).attribute("href"_L1, href).end();
    if (!dependency.isEmpty()) {
        xml.start("dependency"_L1).attribute("identifierref"_L1, dependency).end();
    }
    xml.end();
}

QByteArray manifest(const QString& assessment, const QString& file, const QString& settings,
                    const std::vector<qti::Items::Picture>& pictures) {
    XmlWriter xml;
    qti::startDocument(xml, "manifest"_L1, kCpNamespace, kCpSchema);
    xml.attribute("identifier"_L1, assessment + QStringLiteral("_manifest"));
    xml.start("metadata"_L1)
        .element("schema"_L1, u"IMS Content")
        .element("schemaversion"_L1, u"1.1.3")
        .end();
    xml.start("organizations"_L1).end();
    xml.start("resources"_L1);
    const QString settingsResource = assessment + QStringLiteral("_meta");
    resource(xml, assessment, u"imsqti_xmlv1p2", file, settingsResource);
    resource(xml, settingsResource,
             u"associatedcontent/imscc_xmlv1p1/learning-application-resource", settings);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        resource(xml, assessment + QStringLiteral("_file%1").arg(i + 1), u"webcontent",
                 pictures[i].entry);
    }
    return xml.finish();
}

// Whether the questions at or under `node` are one group of the package, in
// `order`: one run of questions of that very topic, and none under it
// elsewhere (Canvas's groups do not nest, so a parent has none of its own).
template <typename Order, typename TopicOf>
bool hasGroupOfItsOwn(const exam::TopicPath& node, const Order& order, const TopicOf& topicOf) {
    int runs = 0;
    bool inRun = false;
    for (const auto& [p, at] : order) {
        const exam::TopicPath& topic = topicOf(at);
        if (topic.isUnder(node) && topic != node) return false;
        if (topic == node && !inRun) ++runs;
        inRun = topic == node;
    }
    return runs == 1;
}

}  // namespace

Exported writeCanvas(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                     const QString& title, const std::vector<exam::TopicPath>& topics,
                     const std::vector<bank::GroupDraw>& draws) {
    Exported out;
    qti::Items taken(out, examDir, qti::Texts::EscapedHtml, kPictureFolder);
    const QString shownTitle = qti::cleanTitle(title, QStringLiteral("Quandrel"));
    const QString assessment = assessmentIdentifier(shownTitle, questions);
    const QString file = assessment + u'/' + assessment + QStringLiteral(".xml");
    const QString settings = assessment + QStringLiteral("/assessment_meta.xml");
    const bool withTopics = std::any_of(topics.cbegin(), topics.cend(),
                                        [](const exam::TopicPath& t) { return !t.isEmpty(); });

    // The items are written in parts at the same time, and the document goes
    // into the package as its start, the parts and its end.
    XmlWriter xml;
    qti::startDocument(xml, "questestinterop"_L1, kQtiNamespace, kQtiSchema);
    xml.start("assessment"_L1).attribute("ident"_L1, assessment).attribute("title"_L1, shownTitle);
    if (withTopics) {
        xml.start("qtimetadata"_L1);
        metadataField(xml, QString(kTopicsLabel), QString(kTopicsAsPaths));
        xml.end();
    }
    xml.start("section"_L1).attribute("ident"_L1, u"root_section");
    std::vector<QByteArray> document{xml.takeWritten()};
    const std::vector<base::Part> parts = base::partsOf(questions.size());
    std::vector<XmlWriter> items;
    // Where each item is in its part's bytes.
    struct Placed {
        int number = 0;
        qsizetype from = 0;
        qsizetype length = 0;
    };
    std::vector<std::vector<Placed>> placed(parts.size());
    for (const base::Part& p : parts) {
        // Some 2.5 KB of markup and text for each question.
        items.emplace_back(3072 * static_cast<qsizetype>(p.to - p.from),
                           xml.depth() + (withTopics ? 1 : 0));
    }
    taken.take(questions, parts, [&](std::size_t p, const qti::Item& it) {
        const qsizetype from = items[p].size();
        item(items[p], it, assessment);
        placed[p].push_back({it.number, from, items[p].size() - from});
    });
    std::vector<QByteArray> written;
    for (XmlWriter& part : items) written.push_back(part.finish());
    if (!withTopics) {
        qti::placedDraws(
            draws, [](const exam::TopicPath&) { return false; }, out);
        document.insert(document.end(), written.begin(), written.end());
    } else {
        // A group wherever the topic changes, so the questions keep the
        // exam's order. A group whose topic has a Per run picks that many of
        // its questions; any other asks them all, as a group without a
        // selection does.
        std::vector<std::pair<std::size_t, const Placed*>> order;
        for (std::size_t p = 0; p < placed.size(); ++p) {
            for (const Placed& at : placed[p]) order.emplace_back(p, &at);
        }
        const auto topicOf = [&topics](const Placed* at) -> const exam::TopicPath& {
            return bank::topicAt(topics, static_cast<std::size_t>(at->number - 1));
        };
        const std::map<exam::TopicPath, bank::GroupDraw> picks = qti::placedDraws(
            draws,
            [&](const exam::TopicPath& node) { return hasGroupOfItsOwn(node, order, topicOf); },
            out);
        int groups = 0;
        for (std::size_t i = 0; i < order.size();) {
            const exam::TopicPath& topic = topicOf(order[i].second);
            std::size_t end = i + 1;
            while (end < order.size() && topicOf(order[end].second) == topic) ++end;
            if (!topic.isEmpty()) {
                xml.start("section"_L1)
                    .attribute("ident"_L1,
                               QStringLiteral("%1_group%2").arg(assessment).arg(++groups))
                    .attribute("title"_L1, topic.fileForm());
                if (const auto pick = picks.find(topic); pick != picks.end()) {
                    xml.start("selection_ordering"_L1).start("selection"_L1);
                    xml.element("selection_number"_L1, QString::number(pick->second.perRun));
                    xml.start("selection_extension"_L1).element("points_per_item"_L1, u"1.0");
                    if (const std::optional<qint32> atLeast = pick->second.atLeast)
                        xml.element(kAtLeastElement12, QString::number(*atLeast));
                    xml.end();
                    xml.end().end();
                }
                document.push_back(xml.takeWritten());
            }
            for (; i < end; ++i) {
                const auto& [p, at] = order[i];
                document.push_back(
                    QByteArray::fromRawData(written[p].constData() + at->from, at->length));
            }
            if (!topic.isEmpty()) {
                xml.end();
                document.push_back(xml.takeWritten());
            }
        }
    }
    document.push_back(xml.finish());

    ZipWriter zip;
    zip.add(QStringLiteral("imsmanifest.xml"),
            manifest(assessment, file, settings, taken.pictures()));
    zip.add(file, document);
    zip.add(settings, quizSettings(assessment, shownTitle, out.written));
    qti::finishPackage(zip, taken, out);
    return out;
}

}  // namespace interchange::qti
