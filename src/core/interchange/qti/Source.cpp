// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/qti/Source.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"

namespace interchange::qti {

using namespace bank;
using package::ZipPackage;
using xml::Node;

namespace {

// Most choices a question can take: mapChoices skips any item with more before it writes the
// choices and their right marks by index.
constexpr int kMaxChoices = 5;

// Items are a few dozen levels deep at most; deeper elements are read
// through but not kept, so that no input can make the tree deep.
constexpr xml::Limits kLimits{64, kMaxNodes, false};

// Compares exactly and case-sensitively against each listed name in turn, so a name in another
// case counts as not listed.
template <std::size_t N>
bool isOneOf(QStringView name, const std::u16string_view (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::u16string_view n) { return name == QStringView(n); });
}

bool isUnreadElement(QStringView name) {
    // Elements whose subtrees kindOf marks as not kept, so scoring and template declarations never
    // reach the tree.
    static constexpr std::u16string_view kUnread[] = {u"responseProcessing",
                                                      u"outcomeDeclaration",
                                                      u"templateDeclaration",
                                                      u"templateProcessing",
                                                      u"stylesheet",
                                                      u"objectives",
                                                      u"rubric",
                                                      u"itemproc_extension",
                                                      u"apipAccessibility"};
    return isOneOf(name, kUnread);
}

bool isStructureElement(QStringView name) {
    // The QTI 2.1 names (assessmentItem to choiceInteraction) and the 1.2 names (questestinterop
    // onward) share one list, so one TreeReader serves both readers.
    static constexpr std::u16string_view kStructure[] = {u"assessmentItem",
                                                         u"responseDeclaration",
                                                         u"correctResponse",
                                                         u"mapping",
                                                         u"itemBody",
                                                         u"choiceInteraction",
                                                         u"questestinterop",
                                                         u"assessment",
                                                         u"section",
                                                         u"objectbank",
                                                         u"item",
                                                         u"itemmetadata",
                                                         u"qtimetadata",
                                                         u"qtimetadatafield",
                                                         u"presentation",
                                                         u"flow",
                                                         u"response_lid",
                                                         u"response_str",
                                                         u"render_choice",
                                                         u"render_fib",
                                                         u"flow_label",
                                                         u"response_label",
                                                         u"resprocessing",
                                                         u"outcomes",
                                                         u"respcondition",
                                                         u"conditionvar",
                                                         u"and",
                                                         u"or",
                                                         u"not",
                                                         u"itemfeedback",
                                                         u"flow_mat",
                                                         u"material",
                                                         u"mat_extension"};
    return isOneOf(name, kStructure);
}

// Scoring templates, declared outcomes and the like are never read, so
// never kept. Blanks right inside QTI's own structure are layout; between
// HTML's tags on lines of their own a browser shows them as one blank.
xml::Kind kindOf(QStringView name) {
    // The first field says whether the element is kept, the second how its text is treated: "p" is
    // kept with Folded text, "itemBody" is kept with NoLayout text, and "responseProcessing" is
    // not kept.
    return {!isUnreadElement(name),
            isStructureElement(name) ? xml::Text::NoLayout : xml::Text::Folded};
}

// HTML elements with no end tag.
bool isVoidElement(QStringView name) {
    return name == u"br" || name == u"img" || name == u"hr" || name == u"input" || name == u"col" ||
           name == u"area" || name == u"wbr" || name == u"source" || name == u"param";
}

// Text as HTML: runs without "&", "<" or ">" go in whole.
void appendEscaped(QString& out, const QString& text) {
    // Unchanged stretches are copied in one append each: for "a<b", "a" is copied when "<" is met,
    // "&lt;" is added, run moves to 2, and the final append copies "b"; quotes are left alone
    // because appendHtml never writes attributes.
    const QChar* in = text.constData();
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = in[i];
        if (c != u'&' && c != u'<' && c != u'>') continue;
        out.append(in + run, i - run);
        out += c == u'&'   ? QLatin1StringView("&amp;")
               : c == u'<' ? QLatin1StringView("&lt;")
                           : QLatin1StringView("&gt;");
        run = i + 1;
    }
    out.append(in + run, text.size() - run);
}

// The content of an element as HTML, hidden blocks left out and the element
// `replaced` (an interaction) replaced by `replacement`.
void appendHtml(const Node& node, QString& out, const Node* replaced = nullptr,
                const QString& replacement = {}) {
    // Attributes are dropped: only tag names and escaped text are written.
    for (const Node& c : node.children) {
        if (c.isText()) {
            appendEscaped(out, c.text);
        } else if (&c == replaced) {
            out += replacement;
        } else if (!isHiddenBlock(c.name)) {
            out += u'<';
            out += c.name;
            out += u'>';
            // A void element gets no end tag, and the `continue` also means any children it holds
            // are not written.
            if (isVoidElement(c.name)) continue;
            appendHtml(c, out, replaced, replacement);
            out += QLatin1StringView("</");
            out += c.name;
            out += u'>';
        }
    }
}

// True and false as the two choices of a single-choice question.
std::optional<bool> trueFalseChoices(const QString& first, const QString& second) {
    // Both texts are trimmed and lowercased first, so " True " and "FALSE" match, while "Yes" and
    // "No" give nullopt.
    const QString a = folded(first);
    const QString b = folded(second);
    if (a == u"true" && b == u"false") return true;   // True first
    if (a == u"false" && b == u"true") return false;  // False first
    return std::nullopt;
}

// A tag's search stops at the next "<", so that no text can make it slow.
const QRegularExpression& htmlPictureExpression() {
    // Group 1 holds a double-quoted value and group 2 a single-quoted one; an unquoted value is
    // not matched. Built once as a static.
    static const QRegularExpression kPicture(
        QStringLiteral(
            R"re(<\s*(?:img|object)\b[^<>]*?\b(?:src|data)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    return kPicture;
}

// Where a picture named in an item lies: the path, percent escapes read, a
// Canvas file base read as the package's web_resources folder.
QString picturePath(QString src) {
    // Step order matters: "&amp;" is restored before the query is cut, and percent escapes are
    // read only after the cut. For example, " img/a%20b.png?x=1&amp;y " becomes "img/a b.png", and
    // an encoded "%3F" stays part of the name.
    src = bank::trim(src);
    src.replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
    const qsizetype query = src.indexOf(u'?');
    if (query >= 0) src.truncate(query);
    src = QUrl::fromPercentEncoding(src.toUtf8());
    static const QString kCanvasBase = QStringLiteral("$IMS-CC-FILEBASE$");
    // "$IMS-CC-FILEBASE$/x.png" becomes "/web_resources/x.png"; the leading slash makes
    // takePicture resolve it from the package root.
    if (src.startsWith(kCanvasBase))
        src = QStringLiteral("/web_resources") + src.mid(kCanvasBase.size());
    return src;
}

// The pictures named inside an element, in document order: <img src> and
// <object data>, as elements or inside HTML text, and QTI 1.2's
// <matimage uri>.
void collectPictures(const Node& node, bool htmlText, QStringList& out) {
    // `htmlText` is true under mattext and mat_formattedtext, where the HTML is escaped text, so
    // only there is text searched with the pattern; img, object and matimage elements are
    // collected at any depth.
    for (const Node& c : node.children) {
        if (c.isText()) {
            if (!htmlText) continue;
            QRegularExpressionMatchIterator it = htmlPictureExpression().globalMatch(c.text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // When the double-quoted value is empty, group 2 is taken, which is then empty
                // too.
                out << (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2));
            }
            continue;
        }
        if (c.name == u"img") {
            out << c.attribute(QLatin1StringView("src"));
        } else if (c.name == u"object") {
            out << c.attribute(QLatin1StringView("data"));
        } else if (c.name == u"matimage") {
            out << c.attribute(QLatin1StringView("uri"));
        }
        collectPictures(c, htmlText || c.name == u"mattext" || c.name == u"mat_formattedtext", out);
    }
}

}  // namespace

bool isHiddenBlock(QStringView name) {
    return name == u"feedbackInline" || name == u"feedbackBlock" || name == u"modalFeedback" ||
           name == u"rubricBlock" || name == u"templateBlock" || name == u"templateInline";
}

QString plainOfHtml(const QString& html) { return bank::trim(htmlToPlain(html)); }

QString htmlOf(const Node& node, const Node* replaced, const QString& replacement) {
    QString out;
    appendHtml(node, out, replaced, replacement);
    return out;
}

QString folded(const QString& text) { return bank::trim(text).toLower(); }

double scoreValue(const QString& text) {
    bool ok = false;
    const double v = bank::trim(text).toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// There are three passes in falling priority, and empty texts are never chosen. With ids
// "fb_wrong" and "CorrectFB" both holding text, the first pass returns the second one, because the
// folded "correctfb" starts with "correct". The result is empty only when every text is.
QString chosenFeedback(const std::vector<Feedback>& all, const QStringList& shownWhenRight) {
    for (const Feedback& f : all) {
        if (!f.text.isEmpty() &&
            (f.isNamed(QLatin1StringView("general")) || f.isNamed(QLatin1StringView("correct")))) {
            return f.text;
        }
    }
    for (const Feedback& f : all) {
        if (!f.text.isEmpty() && shownWhenRight.contains(f.id)) return f.text;
    }
    for (const Feedback& f : all) {
        if (!f.text.isEmpty()) return f.text;
    }
    return {};
}

// `parsed` is kept by reference and must outlive this Source.
Source::Source(Parsed& parsed) : parsed_(parsed), tree_(kindOf, kLimits) {}

bool Source::readItem(QXmlStreamReader& xml, Node& item, QLatin1StringView idAttribute,
                      QString& label) {
    // The item's start line is passed in, and the tree keeps it as item.line.
    const bool whole = tree_.read(xml, item, static_cast<int>(xml.lineNumber()));
    // Broken XML returns false before the label is set and without a skip note or count.
    if (xml.hasError()) return false;
    const QString title = bank::trim(item.attribute(QLatin1StringView("title")));
    // A blank or all-space title falls back to the trimmed id attribute.
    label = title.isEmpty() ? bank::trim(item.attribute(idAttribute)) : title;
    if (!whole) {
        skip(label, item.line,
             QCoreApplication::translate("Interchange",
                                         "Skipped: the item has more than %1 elements")
                 .arg(kMaxNodes));
    }
    return whole;
}

void Source::fail(const QString& why) {
    if (parsed_.failure.isEmpty()) parsed_.failure = why;
}

std::optional<QByteArray> Source::read(const QString& name) {
    QString error;
    // takePicture calls this only after checking package_->contains, so package_ is set there.
    std::optional<QByteArray> bytes = package_->read(name, &error);
    if (!bytes) fail(error);
    return bytes;
}

void Source::note(int line, const QString& text) {
    // The note takes file_ and part_ as they are at the time of the call, so the reader sets them
    // before reading a file's items.
    parsed_.notes.push_back({line, text, file_, part_});
}
void Source::itemNote(const QString& label, int line, const QString& text) {
    // With label "Q1" the text reads "\"Q1\": Skipped: …"; with no label, the text stands alone.
    note(line, label.isEmpty()
                   ? text
                   : QCoreApplication::translate("Interchange", "\"%1\": %2").arg(label, text));
}
void Source::skip(const QString& label, int line, const QString& text) {
    itemNote(label, line, text);
    // Every skip is counted in parsed_.skipped as well as noted.
    ++parsed_.skipped;
}
// With 0 or 2 asked the item is skipped and true is returned; with exactly 1, it returns false and
// notes nothing.
bool Source::skipsUnlessOneAnswer(const QString& label, int line, std::size_t asked) {
    if (asked == 0) {
        skip(
            label, line,
            QCoreApplication::translate("Interchange", "Skipped: the item asks nothing to answer"));
        return true;
    }
    if (asked > 1) {
        skip(label, line,
             QCoreApplication::translate(
                 "Interchange", "Skipped: the item asks for %1 answers; only one can be imported")
                 .arg(asked));
        return true;
    }
    return false;
}
void Source::skipKind(const QString& label, int line, const QString& kind) {
    skip(label, line,
         QCoreApplication::translate(
             "Interchange",
             "Skipped: a question of type \"%1\"; only choice, true or false and text entry "
             "questions can be imported")
             .arg(kind));
}

// The question takes the current file_, part_ and topic_, so setTopic must come before the
// questions of that topic are made.
Question Source::newQuestion(int line, const QString& label) const {
    Question q;
    q.line = line;
    q.file = file_;
    q.part = part_;
    q.label = label;
    q.topic = topic_;
    return q;
}

// `right` is read by index for each text, so it needs an entry per text. The size checks run
// before the right-count checks, so an item with seven choices is reported for its count alone.
bool Source::mapChoices(Question& q, const QString& label, int line, const QStringList& texts,
                        const std::vector<bool>& right, bool single) {
    const qsizetype n = texts.size();
    if (n > kMaxChoices) {
        skip(label, line,
             QCoreApplication::translate("Interchange", "Skipped: %1 choices, more than five")
                 .arg(n));
        return false;
    }
    if (n < 2) {
        skip(label, line,
             QCoreApplication::translate("Interchange",
                                         "Skipped: the question has fewer than two choices"));
        return false;
    }
    const auto rightCount = std::count(right.begin(), right.end(), true);
    if (rightCount == 0) {
        skip(label, line,
             QCoreApplication::translate("Interchange", "Skipped: no choice is marked right"));
        return false;
    }
    edit::QuestionFields& f = q.fields;
    if (single) {
        // Only a single-answer question rejects several right choices; a multiple-answer one keeps
        // them all.
        if (rightCount > 1) {
            skip(label, line,
                 QCoreApplication::translate(
                     "Interchange",
                     "Skipped: %1 choices are right in a question with one right answer")
                     .arg(rightCount));
            return false;
        }
        if (n == 2) {
            // For texts "False","True" with right {false,true}, trueFirst is false, so right[1] is
            // read, tfTrue is set, and no choices are written.
            if (const auto trueFirst = trueFalseChoices(texts[0], texts[1])) {
                f.type = exam::QuestionType::TrueFalse;
                const bool trueIsRight = right[*trueFirst ? 0 : 1];
                (trueIsRight ? f.answers.tfTrue : f.answers.tfFalse) = true;
                return true;
            }
        }
        f.type = exam::QuestionType::MultipleChoice;
    } else {
        f.type = exam::QuestionType::MultipleAnswer;
    }
    for (qsizetype i = 0; i < n; ++i) {
        f.choices[i] = texts[i];
        (single ? f.answers.options : f.answers.checks)[i] = right[i];
    }
    return true;
}

// For ["Paris","paris "], "Paris" becomes the answer, and a note lists "paris " as dropped.
bool Source::mapFill(Question& q, const QString& label, int line, const QStringList& accepted) {
    if (accepted.isEmpty()) {
        skip(label, line,
             QCoreApplication::translate("Interchange", "Skipped: no right answer is given"));
        return false;
    }
    q.fields.type = exam::QuestionType::FillIn;
    q.fields.answers.fill = accepted.first();
    if (accepted.size() > 1) {
        itemNote(label, line,
                 QCoreApplication::translate("Interchange", "Other answers were dropped: %1")
                     .arg(accepted.mid(1).join(u", ")));
    }
    return true;
}

// Names that are not picture files are passed over, but the first picture-named one decides: when
// it is not in the package, a note is written and later pictures are not tried.
void Source::takePicture(Question& q, const QString& label, const Node& body) {
    QStringList named;
    collectPictures(body, false, named);
    for (const QString& src : named) {
        QString path = picturePath(src);
        if (!bank::isPictureName(QFileInfo(path).fileName())) continue;
        // A picture on the web, or named by a bare file, is outside any package.
        const bool isOutside = path.contains(QLatin1StringView("://")) || !package_;
        const QString name = isOutside               ? QString()
                             : path.startsWith(u'/') ? ZipPackage::resolve(QString(), path.mid(1))
                                                     : ZipPackage::resolve(base_, path);
        if (name.isEmpty() || !package_->contains(name)) {
            itemNote(label, q.line,
                     QCoreApplication::translate(
                         "Interchange",
                         "The picture %1 is not inside the package: the question has none")
                         .arg(src));
            return;
        }
        // pictures_ is keyed by the resolved entry name, so a picture shared by many items is read
        // from the package once.
        auto cached = pictures_.constFind(name);
        if (cached == pictures_.constEnd()) {
            const std::optional<QByteArray> bytes = read(name);
            // read has already recorded the failure, and the question is left with no picture.
            if (!bytes) return;
            cached = pictures_.insert(name, *bytes);
        }
        q.picture = QFileInfo(name).fileName();
        q.pictureBytes = *cached;
        return;
    }
}

void Source::add(Question&& q) {
    // qType is copied from type here, so each added question's two fields agree.
    q.fields.qType = q.fields.type;
    parsed_.questions.push_back(std::move(q));
}

namespace {

// A whole number from 0 as a count is written: digits alone, blanks around.
std::optional<qint32> wholeNumber(const QString& text) {
    const QString digits = bank::trim(text);
    // Nine digits at most keep toInt within qint32: 999999999 is below 2147483647.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    // " 12 " gives 12 and "0" gives 0, while "+3", "-1" and "1.0" give nullopt.
    if (!std::all_of(digits.cbegin(), digits.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    return digits.toInt();
}

}  // namespace

void Source::addDraw(const exam::TopicPath& node, const QString& count, const QString& bankRef,
                     const QString& atLeast) {
    const std::optional<qint32> perRun = wholeNumber(count);
    if (!perRun || *perRun <= 0) return;
    const QString ref = bank::trim(bankRef);
    // With no bank reference and no node there is nothing to draw from.
    if (ref.isEmpty() && node.isEmpty()) return;
    draws_.push_back(
        {ref.isEmpty() ? node : exam::TopicPath(), ref, *perRun, wholeNumber(atLeast)});
}

void Source::setBankTopic(const QString& bankRef, const exam::TopicPath& topic) {
    // The key is trimmed like addDraw's reference, so the two match; a later call for the same
    // bank replaces the topic.
    bankTopics_.insert(bank::trim(bankRef), topic);
}

// Banks are resolved only here, so setBankTopic may come before or after the draws that name the
// bank.
void Source::finishDraws() {
    for (Draw& d : draws_) {
        if (!d.bank.isEmpty()) d.node = bankTopics_.value(d.bank);
        if (!d.node.isEmpty()) parsed_.draws.push_back({d.node, d.perRun, d.atLeast});
    }
    // Clearing keeps a second call from adding the same draws again.
    draws_.clear();
}

}  // namespace interchange::qti
