// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/qti/Qti21Reader.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"

namespace interchange::qti {

using namespace bank;
using xml::Node;

namespace {

// The text of an item body around its one text entry. The gap shows as
// "_____" where the entry stands inside the text, among words on its line; an
// entry on a line of its own (after the prompt, where most banks and our own
// export put it) adds nothing, unless the body has no other text.
QString textAroundEntry(const Node& body, const Node& entry) {
    // No XML text can hold U+0001: it marks the entry's place.
    static const QString kMark(QChar(0x01));
    static const QString kGap = QStringLiteral("_____");
    static const QString kLineEnd = QStringLiteral("\r\n");
    QString text = htmlToPlain(htmlOf(body, &entry, kMark));
    const qsizetype at = text.indexOf(kMark);
    if (at < 0) return bank::trim(text);
    const qsizetype before = at == 0 ? -1 : text.lastIndexOf(kLineEnd, at - 1);
    const qsizetype lineStart = before < 0 ? 0 : before + kLineEnd.size();
    const qsizetype after = text.indexOf(kLineEnd, at);
    const qsizetype lineEnd = after < 0 ? text.size() : after;
    if (lineStart == at && lineEnd == at + 1) {
        QString alone = text;
        // The line goes with the line end before it, or the first line with
        // the one after it.
        if (before >= 0) {
            alone.remove(before, lineEnd - before);
        } else {
            alone.remove(0, after < 0 ? lineEnd : after + kLineEnd.size());
        }
        alone = bank::trim(alone);
        if (!alone.isEmpty()) return alone;
    }
    text.replace(at, 1, kGap);
    return bank::trim(text);
}

void collectInteractions(const Node& node, std::vector<const Node*>& out) {
    for (const Node& c : node.children) {
        if (c.isText() || isHiddenBlock(c.name)) continue;
        if (c.name.endsWith(QLatin1StringView("Interaction")) &&
            c.name != u"endAttemptInteraction") {
            out.push_back(&c);  // the gaps inside one are its own
            continue;
        }
        collectInteractions(c, out);
    }
}

}  // namespace

void Qti21Reader::readItem(QXmlStreamReader& xml) {
    Node item;
    QString label;
    if (source_.readItem(xml, item, QLatin1StringView("identifier"), label)) mapItem(item, label);
}

void Qti21Reader::mapItem(const Node& item, const QString& label) {
    const int line = item.line;
    const Node* body = item.child(u"itemBody");
    std::vector<const Node*> interactions;
    if (body) collectInteractions(*body, interactions);
    if (source_.skipsUnlessOneAnswer(label, line, interactions.size())) return;
    const Node& interaction = *interactions.front();
    const bool isChoice = interaction.name == u"choiceInteraction";
    const bool isText = interaction.name == u"textEntryInteraction";
    if (!isChoice && !isText) return source_.skipKind(label, line, interaction.name);

    // The response the interaction gives, and what scores it.
    const QString responseId = interaction.attribute(QLatin1StringView("responseIdentifier"));
    const Node* declaration = nullptr;
    for (const Node* d : item.all(u"responseDeclaration")) {
        if (d->attribute(QLatin1StringView("identifier")) == responseId) declaration = d;
    }
    QStringList correct;
    std::vector<std::pair<QString, double>> mapped;
    if (declaration) {
        if (const Node* c = declaration->child(u"correctResponse")) {
            for (const Node* v : c->all(u"value")) correct << bank::trim(v->allText());
        }
        if (const Node* m = declaration->child(u"mapping")) {
            for (const Node* e : m->all(u"mapEntry")) {
                mapped.emplace_back(e->attribute(QLatin1StringView("mapKey")),
                                    scoreValue(e->attribute(QLatin1StringView("mappedValue"))));
            }
        }
    }

    Question q = source_.newQuestion(line, label);
    if (isChoice) {
        QStringList ids;
        QStringList texts;
        for (const Node* choice : interaction.all(u"simpleChoice")) {
            ids << choice->attribute(QLatin1StringView("identifier"));
            texts << plainOfHtml(htmlOf(*choice));
        }
        const QString maxChoices = interaction.attribute(QLatin1StringView("maxChoices"));
        const bool single = maxChoices.isEmpty() || bank::trim(maxChoices) == u"1";
        // The correct response, else what the mapping scores highest
        // (single) or above nothing (multiple).
        QStringList right = correct;
        if (right.isEmpty() && !mapped.empty()) {
            double best = 0;
            for (const auto& [key, value] : mapped) best = std::max(best, value);
            for (const auto& [key, value] : mapped) {
                if (value > 0 && (!single || value == best)) right << key;
            }
        }
        std::vector<bool> isRight;
        for (const QString& id : ids) isRight.push_back(right.contains(id));
        if (!source_.mapChoices(q, label, line, texts, isRight, single)) return;
        const Node* prompt = interaction.child(u"prompt");
        q.fields.question = plainOfHtml(
            htmlOf(*body, &interaction,
                   prompt ? QStringLiteral("<div>%1</div>").arg(htmlOf(*prompt)) : QString()));
    } else {
        // The correct response first, then what the mapping scores
        // above nothing, highest first.
        QStringList accepted = correct;
        std::stable_sort(mapped.begin(), mapped.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [key, value] : mapped) {
            if (value > 0 && !accepted.contains(key)) accepted << key;
        }
        accepted.removeAll(QString());
        if (!source_.mapFill(q, label, line, accepted)) return;
        q.fields.question = textAroundEntry(*body, interaction);
    }

    std::vector<Feedback> feedback;
    const auto addFeedback = [&feedback](const Node* f) {
        feedback.push_back({bank::trim(f->attribute(QLatin1StringView("identifier"))),
                            f->attribute(QLatin1StringView("title")), plainOfHtml(htmlOf(*f))});
    };
    for (const Node* f : body->all(u"feedbackBlock")) addFeedback(f);
    for (const Node* f : item.all(u"modalFeedback")) addFeedback(f);
    // Feedback named like a right choice is shown when it is chosen.
    q.fields.explanation = chosenFeedback(feedback, correct);
    if (body) source_.takePicture(q, label, *body);
    source_.add(std::move(q));
}

}  // namespace interchange::qti
