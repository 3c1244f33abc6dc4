// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/qti/Qti12Reader.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"

namespace interchange::qti {

using namespace bank;
using xml::Node;

namespace {

// The entry of the first of an item's metadata fields (elements named
// `field`) labelled `label`; none when no field is.
std::optional<QString> metadataEntry(const Node& metadata, QStringView field, QStringView label) {
    for (const Node* f : metadata.all(field)) {
        const Node* fieldLabel = f->child(u"fieldlabel");
        const Node* entry = f->child(u"fieldentry");
        if (fieldLabel && entry && bank::trim(fieldLabel->allText()) == label)
            return bank::trim(entry->allText());
    }
    return std::nullopt;
}

// The kind an item's metadata names: Canvas's question_type, or
// Blackboard's.
QString metadataKind(const Node& item) {
    const Node* metadata = item.child(u"itemmetadata");
    if (!metadata) return {};
    if (auto kind = metadataEntry(*metadata, u"qtimetadatafield", u"question_type")) return *kind;
    if (const Node* bb = metadata->first(u"bbmd_questiontype")) return bank::trim(bb->allText());
    return {};
}

// The kind D2L names in its own metadata fields.
QString d2lKind(const Node& item) {
    const Node* metadata = item.child(u"itemmetadata");
    if (!metadata) return {};
    return metadataEntry(*metadata, u"qti_metadatafield", u"qmd_questiontype").value_or(QString());
}

// The plain text of QTI 1.2 material: its texts in order, HTML read as
// HTML.
void appendMaterial(const Node& node, QString& out) {
    for (const Node& c : node.children) {
        if (c.isText()) continue;
        if (c.name == u"mattext" || c.name == u"mat_formattedtext" || c.name == u"matemtext") {
            const QString type = c.attribute(
                QLatin1StringView(c.name == u"mat_formattedtext" ? "type" : "texttype"));
            const bool isHtml = type.contains(QLatin1StringView("html"), Qt::CaseInsensitive);
            bool hasElements = false;
            for (const Node& g : c.children) hasElements = hasElements || !g.isText();
            QString text;
            if (hasElements) {
                text = plainOfHtml(htmlOf(c));
            } else if (isHtml) {
                text = plainOfHtml(c.allText());
            } else {
                text = bank::trim(c.allText());
            }
            if (text.isEmpty()) continue;
            if (!out.isEmpty()) out += QLatin1StringView("\r\n");
            out += text;
        } else if (!c.name.startsWith(QLatin1StringView("response_"))) {
            appendMaterial(c, out);
        }
    }
}
QString materialText(const Node& node) {
    QString out;
    appendMaterial(node, out);
    return out;
}

bool isResponse(QStringView name) {
    return name == u"response_lid" || name == u"response_str" || name == u"response_num" ||
           name == u"response_xy" || name == u"response_grp";
}
// The responses an item asks for. A response_extension holds a platform's
// own settings for the response beside it (D2L writes its display style
// there): it asks nothing, and is a response of its own only where nothing
// else is, as a kind no reader knows.
void collectResponses(const Node& node, std::vector<const Node*>& out,
                      std::vector<const Node*>& extensions) {
    for (const Node& c : node.children) {
        if (c.isText()) continue;
        if (isResponse(c.name)) {
            out.push_back(&c);
        } else if (c.name == u"response_extension") {
            extensions.push_back(&c);
        } else {
            collectResponses(c, out, extensions);
        }
    }
}
std::vector<const Node*> responsesOf(const Node& presentation) {
    std::vector<const Node*> responses;
    std::vector<const Node*> extensions;
    collectResponses(presentation, responses, extensions);
    return responses.empty() ? extensions : responses;
}

// The values that a condition accepts for `ident`, those under <not>
// left out: a <not> of several values accepts none of them (as D2L writes
// the wrong choices of a multi-select), and a condition that is all <not>
// accepts nothing.
void acceptedValues(const Node& node, const QString& ident, QStringList& out) {
    for (const Node& c : node.children) {
        if (c.isText() || c.name == u"not") continue;
        if (c.name == u"varequal") {
            const QString respident = c.attribute(QLatin1StringView("respident"));
            if (respident.isEmpty() || respident == ident) out << bank::trim(c.allText());
        } else {
            acceptedValues(c, ident, out);
        }
    }
}

}  // namespace

void Qti12Reader::read(QXmlStreamReader& xml) {
    // A question's topic is the titles of the sections around it, each one
    // level (a "/" in it is part of the level), under the title of the
    // Canvas bank it is in. Our own packages mark their titles as paths in
    // file form: one section stands for a whole topic there. A titled
    // section's selection number is the Per run of its topic, or of the bank
    // it draws from; our own packages write its At least beside it.
    std::vector<QStringList> sections;  // the levels each open section adds
    QStringList bankTitle;
    QString bankIdent;
    bool inBank = false;
    bool titlesArePaths = false;
    QString fieldLabel;
    // The selection of the innermost section, while it is read.
    bool inSelection = false;
    QString selectionNumber;
    QString selectionAtLeast;
    QString sourceBank;
    const auto readText = [&xml] {
        return bank::trim(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    };
    const auto topicOfSections = [&] {
        QStringList levels = bankTitle;
        for (const QStringList& section : sections) levels += section;
        return exam::TopicPath(levels);
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"section" && !sections.empty()) sections.pop_back();
            if (xml.name() == u"objectbank") inBank = false;
            if (xml.name() == u"selection_ordering" && inSelection) {
                inSelection = false;
                if (!sourceBank.isEmpty()) {
                    source_.addDraw({}, selectionNumber, sourceBank, selectionAtLeast);
                } else if (!sections.empty() && !exam::TopicPath(sections.back()).isEmpty()) {
                    source_.addDraw(topicOfSections(), selectionNumber, {}, selectionAtLeast);
                }
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (name == u"section") {
            const QString title = xml.attributes().value(QLatin1StringView("title")).toString();
            sections.push_back(titlesArePaths ? exam::TopicPath::fromFileForm(title).levels()
                                              : QStringList{title});
            continue;
        }
        if (name == u"selection_ordering") {
            inSelection = !sections.empty();
            selectionNumber.clear();
            selectionAtLeast.clear();
            sourceBank.clear();
            continue;
        }
        if (inSelection && name == u"selection_number") {
            selectionNumber = readText();
            continue;
        }
        if (inSelection && name == kAtLeastElement12) {
            selectionAtLeast = readText();
            continue;
        }
        if (inSelection && name == u"sourcebank_ref") {
            sourceBank = readText();
            continue;
        }
        if (name == u"objectbank") {
            inBank = true;
            bankTitle.clear();
            bankIdent = xml.attributes().value(QLatin1StringView("ident")).toString();
            continue;
        }
        // The metadata of the assessment or the bank; an item's is read with the item.
        if (name == u"fieldlabel") {
            fieldLabel = readText();
            continue;
        }
        if (name == u"fieldentry") {
            const QString entry = readText();
            if (fieldLabel == kTopicsLabel && entry == kTopicsAsPaths) titlesArePaths = true;
            if (fieldLabel == u"bank_title" && inBank) {
                bankTitle = QStringList{entry};
                source_.setBankTopic(bankIdent, exam::TopicPath(bankTitle));
            }
            continue;
        }
        if (name != u"item") continue;
        source_.setTopic(topicOfSections());
        Node item;
        QString label;
        const bool isRead = source_.readItem(xml, item, QLatin1StringView("ident"), label);
        if (xml.hasError()) return;
        if (isRead) mapItem(item, label);
    }
}

void Qti12Reader::mapItem(const Node& item, const QString& label) {
    const int line = item.line;
    const Node* presentation = item.first(u"presentation");
    const std::vector<const Node*> responses =
        presentation ? responsesOf(*presentation) : std::vector<const Node*>();
    const QString kind = metadataKind(item);

    // What the kind names, where it names one.
    enum class Shape { Single, Multiple, Text, Unknown };
    Shape shape = Shape::Unknown;
    if (!kind.isEmpty()) {
        static const QHash<QString, Shape> kKinds = {
            {QStringLiteral("multiple_choice_question"), Shape::Single},
            {QStringLiteral("true_false_question"), Shape::Single},
            {QStringLiteral("multiple_answers_question"), Shape::Multiple},
            {QStringLiteral("short_answer_question"), Shape::Text},
            {QStringLiteral("Multiple Choice"), Shape::Single},
            {QStringLiteral("True/False"), Shape::Single},
            {QStringLiteral("Either/Or"), Shape::Single},
            {QStringLiteral("Multiple Answer"), Shape::Multiple},
            {QStringLiteral("Fill in the Blank"), Shape::Text},
        };
        const auto known = kKinds.constFind(kind);
        if (known == kKinds.constEnd()) return source_.skipKind(label, line, kind);
        shape = *known;
    }
    // D2L's other kinds are told by the response, as any item's.
    const bool isMultiSelect = kind.isEmpty() && d2lKind(item) == u"Multi-Select";
    if (isMultiSelect) shape = Shape::Multiple;
    if (source_.skipsUnlessOneAnswer(label, line, responses.size())) return;
    const Node& response = *responses.front();
    // Otherwise the response tells.
    if (shape == Shape::Unknown) {
        const QString cardinality = folded(response.attribute(QLatin1StringView("rcardinality")));
        if (response.name == u"response_lid" && !response.first(u"render_hotspot") &&
            !response.first(u"render_slider") && cardinality != u"ordered") {
            shape = cardinality == u"multiple" ? Shape::Multiple : Shape::Single;
        } else if (response.name == u"response_str") {
            shape = Shape::Text;
        } else {
            return source_.skipKind(label, line, response.name);
        }
    }
    if ((shape == Shape::Text) != (response.name == u"response_str")) {
        return source_.skipKind(label, line, kind.isEmpty() ? response.name : kind);
    }

    // The scoring: the conditions that give the full score name the
    // right answers.
    const QString ident = response.attribute(QLatin1StringView("ident"));
    double full = std::numeric_limits<double>::quiet_NaN();
    for (const Node* decvar : item.all(u"decvar")) {
        const double max = scoreValue(decvar->attribute(QLatin1StringView("maxvalue")));
        if (max > 0) {
            full = max;
            break;
        }
    }
    struct Condition {
        const Node* node;
        double score;  // infinity for the maximum named
        bool adds;
    };
    std::vector<Condition> conditions;
    double best = -std::numeric_limits<double>::infinity();
    std::vector<const Node*> unscored;  // conditions that set no score
    for (const Node* condition : item.all(u"respcondition")) {
        const Node* setvar = condition->child(u"setvar");
        if (!setvar) {
            unscored.push_back(condition);
            continue;
        }
        const QString value = bank::trim(setvar->allText());
        double score = value.endsWith(QLatin1StringView(".max"), Qt::CaseInsensitive)
                           ? std::numeric_limits<double>::infinity()
                           : scoreValue(value);
        if (std::isnan(score)) continue;
        const bool adds = folded(setvar->attribute(QLatin1StringView("action"))) == u"add";
        conditions.push_back({condition, score, adds});
        if (!adds) best = std::max(best, score);
    }
    if (std::isnan(full)) full = best;
    QStringList right;
    for (const Condition& c : conditions) {
        if (!c.adds && c.score > 0 && c.score >= full - 1e-9) {
            if (const Node* test = c.node->child(u"conditionvar"))
                acceptedValues(*test, ident, right);
        }
    }
    if (right.isEmpty() && shape == Shape::Multiple) {
        // Scoring that adds points for each right choice.
        for (const Condition& c : conditions) {
            if (c.adds && c.score > 0) {
                if (const Node* test = c.node->child(u"conditionvar"))
                    acceptedValues(*test, ident, right);
            }
        }
    }

    if (right.isEmpty() && shape == Shape::Text) {
        // Blackboard accepts a text in a condition that only shows the
        // "correct" feedback.
        for (const Node* condition : unscored) {
            if (const Node* test = condition->child(u"conditionvar"))
                acceptedValues(*test, ident, right);
        }
    }

    Question q = source_.newQuestion(line, label);
    if (shape == Shape::Text) {
        right.removeAll(QString());
        right.removeDuplicates();
        if (!source_.mapFill(q, label, line, right)) return;
    } else {
        QStringList texts;
        std::vector<bool> isRight;
        for (const Node* choice : response.all(u"response_label")) {
            texts << materialText(*choice);
            isRight.push_back(right.contains(choice->attribute(QLatin1StringView("ident"))));
        }
        // A D2L multi-select of one right choice asks for one answer.
        const bool oneRight =
            isMultiSelect && std::count(isRight.cbegin(), isRight.cend(), true) == 1;
        if (!source_.mapChoices(q, label, line, texts, isRight, shape == Shape::Single || oneRight))
            return;
        if (oneRight) {
            source_.itemNote(
                label, line,
                QCoreApplication::translate(
                    "Interchange", "One choice is right: imported as a question with one answer"));
        }
    }
    if (presentation) q.fields.question = materialText(*presentation);

    std::vector<Feedback> feedback;
    for (const Node* f : item.all(u"itemfeedback")) {
        feedback.push_back({bank::trim(f->attribute(QLatin1StringView("ident"))),
                            f->attribute(QLatin1StringView("title")), materialText(*f)});
    }
    // What the full-score conditions show, and feedback named like a
    // right choice (as Blackboard names each choice's own).
    QStringList shownWhenRight = right;
    for (const Condition& c : conditions) {
        if (c.adds || c.score <= 0 || c.score < full - 1e-9) continue;
        for (const Node* shown : c.node->all(u"displayfeedback"))
            shownWhenRight << bank::trim(shown->attribute(QLatin1StringView("linkrefid")));
    }
    q.fields.explanation = chosenFeedback(feedback, shownWhenRight);
    if (presentation) source_.takePicture(q, label, *presentation);
    source_.add(std::move(q));
}

}  // namespace interchange::qti
