// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads QTI 1.2 and 2.1 items and maps those the editor can hold: one choice
// response (multiple choice, true or false, multiple answers) or one text
// entry with an accepted value. Every other item is skipped with a note that
// names it.

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"
#include "core/interchange/qti/Qti.h"
#include "core/interchange/xml/XmlTree.h"

namespace interchange::qti {

using namespace bank;
using package::PackageLimits;
using package::ZipPackage;

namespace {

constexpr int kMaxChoices = 5;
using xml::Node;

// Items are a few dozen levels deep at most; deeper elements are read
// through but not kept, so that no input can make the tree deep. An item of
// more elements than kMaxNodes is no question anyone wrote.
constexpr int kMaxNodes = 100000;
constexpr xml::Limits kLimits{64, kMaxNodes, false};

bool isUnreadElement(QStringView name) {
    static constexpr std::u16string_view kUnread[] = {u"responseProcessing",
                                                      u"outcomeDeclaration",
                                                      u"templateDeclaration",
                                                      u"templateProcessing",
                                                      u"stylesheet",
                                                      u"objectives",
                                                      u"rubric",
                                                      u"itemproc_extension",
                                                      u"apipAccessibility"};
    return std::any_of(std::begin(kUnread), std::end(kUnread),
                       [&](std::u16string_view n) { return name == QStringView(n); });
}

bool isStructureElement(QStringView name) {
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
    return std::any_of(std::begin(kStructure), std::end(kStructure),
                       [&](std::u16string_view n) { return name == QStringView(n); });
}

// Scoring templates, declared outcomes and the like are never read, so
// never kept. Blanks right inside QTI's own structure are layout; between
// HTML's tags on lines of their own a browser shows them as one blank.
xml::Kind kindOf(QStringView name) {
    return {!isUnreadElement(name),
            isStructureElement(name) ? xml::Text::NoLayout : xml::Text::Folded};
}

// HTML elements with no end tag.
bool isVoidElement(QStringView name) {
    return name == u"br" || name == u"img" || name == u"hr" || name == u"input" || name == u"col" ||
           name == u"area" || name == u"wbr" || name == u"source" || name == u"param";
}

// Parts of a QTI 2.1 item body that are no part of the question as asked:
// feedback shown after answering and texts for the test's staff.
bool isHiddenBlock(QStringView name) {
    return name == u"feedbackInline" || name == u"feedbackBlock" || name == u"modalFeedback" ||
           name == u"rubricBlock" || name == u"templateBlock" || name == u"templateInline";
}

// Text as HTML: runs without "&", "<" or ">" go in whole.
void appendEscaped(QString& out, const QString& text) {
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
    for (const Node& c : node.children) {
        if (c.isText()) {
            appendEscaped(out, c.text);
        } else if (&c == replaced) {
            out += replacement;
        } else if (!isHiddenBlock(c.name)) {
            out += u'<';
            out += c.name;
            out += u'>';
            if (isVoidElement(c.name)) continue;
            appendHtml(c, out, replaced, replacement);
            out += QLatin1StringView("</");
            out += c.name;
            out += u'>';
        }
    }
}

QString plainOfHtml(const QString& html) { return bank::trim(htmlToPlain(html)); }

QString htmlOf(const Node& node, const Node* replaced = nullptr, const QString& replacement = {}) {
    QString out;
    appendHtml(node, out, replaced, replacement);
    return out;
}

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

// A name or identifier read case-insensitively, blanks dropped at both ends.
QString folded(const QString& text) { return bank::trim(text).toLower(); }

// True and false as the two choices of a single-choice question.
std::optional<bool> trueFalseChoices(const QString& first, const QString& second) {
    const QString a = folded(first);
    const QString b = folded(second);
    if (a == u"true" && b == u"false") return true;   // True first
    if (a == u"false" && b == u"true") return false;  // False first
    return std::nullopt;
}

// The feedback the explanation takes: the general or "correct" one if there
// is one (by its identifier or title, or shown for the right answer), else
// the first.
struct Feedback {
    QString id;
    QString title;
    QString text;

    bool isNamed(QLatin1StringView start) const {
        return folded(id).startsWith(start) || folded(title).startsWith(start);
    }
};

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

// A number as scoring writes it; NaN when it is none.
double scoreValue(const QString& text) {
    bool ok = false;
    const double v = bank::trim(text).toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// A tag's search stops at the next "<", so that no text can make it slow.
const QRegularExpression& htmlPictureExpression() {
    static const QRegularExpression kPicture(
        QStringLiteral(
            R"re(<\s*(?:img|object)\b[^<>]*?\b(?:src|data)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    return kPicture;
}

// Where a picture named in an item lies: the path, percent escapes read, a
// Canvas file base read as the package's web_resources folder.
QString picturePath(QString src) {
    src = bank::trim(src);
    src.replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
    const qsizetype query = src.indexOf(u'?');
    if (query >= 0) src.truncate(query);
    src = QUrl::fromPercentEncoding(src.toUtf8());
    static const QString kCanvasBase = QStringLiteral("$IMS-CC-FILEBASE$");
    if (src.startsWith(kCanvasBase))
        src = QStringLiteral("/web_resources") + src.mid(kCanvasBase.size());
    return src;
}

// The pictures named inside an element, in document order: <img src> and
// <object data>, as elements or inside HTML text, and QTI 1.2's
// <matimage uri>.
void collectPictures(const Node& node, bool htmlText, QStringList& out) {
    for (const Node& c : node.children) {
        if (c.isText()) {
            if (!htmlText) continue;
            QRegularExpressionMatchIterator it = htmlPictureExpression().globalMatch(c.text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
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

// Reads the files of one source, a package or a bare file, into `parsed`.
class QtiReader {
  public:
    explicit QtiReader(Parsed& parsed) : parsed_(parsed) {}

    void readPackage(const QByteArray& bytes, const PackageLimits& limits) {
        QString error;
        package_ = ZipPackage::open(bytes, &error, limits);
        if (!package_) return fail(error);
        if (package_->unsafeEntries() > 0) {
            parsed_.notes.push_back(
                {0, QCoreApplication::translate("Interchange",
                                                "%n package entry(s) left out: names that leave "
                                                "the package, or links",
                                                nullptr, package_->unsafeEntries())});
        }
        static const QString kManifest = QStringLiteral("imsmanifest.xml");
        QStringList files;
        if (package_->contains(kManifest)) {
            const std::optional<QByteArray> manifest = read(kManifest);
            if (!manifest) return;
            files = manifestFiles(*manifest);
            if (!failure().isEmpty()) return;
        } else {
            // Without a manifest, every XML file is looked at, in name order.
            for (const QString& name : package_->names()) {
                if (name.endsWith(QLatin1StringView(".xml"), Qt::CaseInsensitive)) files << name;
            }
            files.sort();
        }
        for (const QString& file : files) {
            if (!failure().isEmpty()) return;
            readPackageFile(file, false);
        }
        if (failure().isEmpty() && parsed_.questions.empty() && parsed_.skipped == 0) {
            parsed_.notes.push_back({0, QCoreApplication::translate(
                                            "Interchange", "The package holds no QTI questions")});
        }
    }

    // A file on its own: QTI, or a note that it is not.
    void readBareFile(const QByteArray& bytes) { readXml(QString(), bytes, true); }

  private:
    const QString& failure() const { return parsed_.failure; }
    void fail(const QString& why) {
        if (parsed_.failure.isEmpty()) parsed_.failure = why;
    }

    std::optional<QByteArray> read(const QString& name) {
        QString error;
        std::optional<QByteArray> bytes = package_->read(name, &error);
        if (!bytes) fail(error);
        return bytes;
    }

    // The QTI files a manifest names: the files of its resources whose type
    // names QTI (or, as D2L writes them, whose material type is given), in
    // the manifest's order.
    QStringList manifestFiles(const QByteArray& manifest) {
        QStringList files;
        QSet<QString> named;
        QXmlStreamReader xml(manifest);
        bool inQtiResource = false;
        const auto add = [&files, &named](QString href) {
            if (href.contains(u'%')) href = QUrl::fromPercentEncoding(href.toUtf8());
            const QString name = ZipPackage::resolve(QString(), href);
            // Resources list their pictures too; QTI is in XML files, which
            // Blackboard names .dat.
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix != u"xml" && suffix != u"dat" && suffix != u"qti") return;
            if (name.isEmpty() || named.contains(name)) return;
            named.insert(name);
            files << name;
        };
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement && xml.name() == u"resource") {
                const QXmlStreamAttributes a = xml.attributes();
                inQtiResource = a.value(QLatin1StringView("type"))
                                    .contains(QLatin1StringView("qti"), Qt::CaseInsensitive) ||
                                a.hasAttribute(QLatin1StringView("material_type"));
                if (!inQtiResource) continue;
                for (const QXmlStreamAttribute& attribute : a) {
                    // href, and Blackboard's bb:file.
                    if (attribute.name() == u"href" || attribute.name() == u"file")
                        add(attribute.value().toString());
                }
            } else if (token == QXmlStreamReader::StartElement && inQtiResource &&
                       xml.name() == u"file") {
                add(xml.attributes().value(QLatin1StringView("href")).toString());
            } else if (token == QXmlStreamReader::EndElement && xml.name() == u"resource") {
                inQtiResource = false;
            }
        }
        if (xml.hasError()) {
            fail(QCoreApplication::translate("Interchange",
                                             "The XML is not well-formed: %1, line %2: %3")
                     .arg(QStringLiteral("imsmanifest.xml"), QString::number(xml.lineNumber()),
                          xml.errorString()));
        }
        return files;
    }

    // A file named by the manifest or a test; files already read are not
    // read again.
    void readPackageFile(const QString& name, bool fromTest) {
        if (done_.contains(name)) return;
        done_.insert(name);
        if (!package_->contains(name)) {
            parsed_.notes.push_back(
                {0, fromTest
                        ? QCoreApplication::translate(
                              "Interchange", "The test names %1, which is not in the package")
                              .arg(name)
                        : QCoreApplication::translate(
                              "Interchange", "The manifest names %1, which is not in the package")
                              .arg(name)});
            return;
        }
        const std::optional<QByteArray> bytes = read(name);
        if (!bytes) return;
        readXml(name, *bytes, false);
    }

    void readXml(const QString& file, const QByteArray& bytes, bool bare) {
        // One reader for each level (a test's items are read while the test
        // is open), made once: making one costs as much as reading an item.
        if (readers_.size() <= nesting_) readers_.push_back(std::make_unique<QXmlStreamReader>());
        QXmlStreamReader& xml = *readers_[nesting_];
        struct Nesting {
            std::size_t& level;
            explicit Nesting(std::size_t& l) : level(l) { ++level; }
            ~Nesting() { --level; }
        } nesting(nesting_);
        xml::startReading(xml, bytes);
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        if (xml.tokenType() == QXmlStreamReader::StartElement) {
            file_ = file;
            base_ = QFileInfo(file).path();
            if (base_ == u".") base_.clear();
            part_ = ++parts_;
            const QStringView root = xml.name();
            if (root == u"questestinterop") {
                readVersion1(xml);
            } else if (root == u"assessmentItem") {
                readItem(xml);
            } else if (root == u"assessmentTest") {
                readTest(xml);
            } else if (bare) {
                parsed_.notes.push_back(
                    {static_cast<int>(xml.lineNumber()),
                     QCoreApplication::translate(
                         "Interchange",
                         "Not a QTI file: it starts with <%1>, not <questestinterop>, "
                         "<assessmentItem> or <assessmentTest>")
                         .arg(root)});
                return;
            } else {
                return;  // a file of the package that is no QTI
            }
        }
        if (xml.hasError()) {
            const QString line = QString::number(xml.lineNumber());
            fail(file.isEmpty() ? QCoreApplication::translate(
                                      "Interchange", "The XML is not well-formed: line %1: %2")
                                      .arg(line, xml.errorString())
                                : QCoreApplication::translate(
                                      "Interchange", "The XML is not well-formed: %1, line %2: %3")
                                      .arg(file, line, xml.errorString()));
        }
    }

    // An assessmentTest: the items it refers to, in its order.
    void readTest(QXmlStreamReader& xml) {
        QStringList refs;
        const QString base = base_;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == u"assessmentItemRef") {
                refs << QUrl::fromPercentEncoding(
                    xml.attributes().value(QLatin1StringView("href")).toUtf8());
            }
        }
        if (xml.hasError()) return;
        if (!package_) {
            parsed_.notes.push_back(
                {static_cast<int>(xml.lineNumber()),
                 QCoreApplication::translate("Interchange",
                                             "A test names its items in other files: import the "
                                             "package that holds them")});
            return;
        }
        for (const QString& href : refs) {
            if (!failure().isEmpty()) return;
            const QString name = ZipPackage::resolve(base, href);
            if (name.isEmpty()) {
                parsed_.notes.push_back(
                    {0, QCoreApplication::translate(
                            "Interchange", "The test names %1, which is outside the package")
                            .arg(href)});
                continue;
            }
            readPackageFile(name, true);
        }
    }

    void note(int line, const QString& text) {
        parsed_.notes.push_back({line, text, file_, part_});
    }
    // A note about an item, naming it.
    void itemNote(const QString& label, int line, const QString& text) {
        note(line, label.isEmpty()
                       ? text
                       : QCoreApplication::translate("Interchange", "\"%1\": %2").arg(label, text));
    }
    void skip(const QString& label, int line, const QString& text) {
        itemNote(label, line, text);
        ++parsed_.skipped;
    }
    // An item is imported when it asks exactly one thing; otherwise it is
    // skipped with a note saying why. Returns whether it was skipped.
    bool skipsUnlessOneAnswer(const QString& label, int line, std::size_t asked) {
        if (asked == 0) {
            skip(label, line,
                 QCoreApplication::translate("Interchange",
                                             "Skipped: the item asks nothing to answer"));
            return true;
        }
        if (asked > 1) {
            skip(label, line,
                 QCoreApplication::translate(
                     "Interchange",
                     "Skipped: the item asks for %1 answers; only one can be imported")
                     .arg(asked));
            return true;
        }
        return false;
    }
    void skipKind(const QString& label, int line, const QString& kind) {
        skip(label, line,
             QCoreApplication::translate(
                 "Interchange",
                 "Skipped: a question of type \"%1\"; only choice, true or false and text entry "
                 "questions can be imported")
                 .arg(kind));
    }

    Question newQuestion(int line, const QString& label) const {
        Question q;
        q.line = line;
        q.file = file_;
        q.part = part_;
        q.label = label;
        return q;
    }

    // Choices mapped by which are right. Skips and returns false when the
    // question cannot be held.
    bool mapChoices(Question& q, const QString& label, int line, const QStringList& texts,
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
            if (rightCount > 1) {
                skip(label, line,
                     QCoreApplication::translate(
                         "Interchange",
                         "Skipped: %1 choices are right in a question with one right answer")
                         .arg(rightCount));
                return false;
            }
            if (n == 2) {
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

    bool mapFill(Question& q, const QString& label, int line, const QStringList& accepted) {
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

    // The first picture of an item that lies inside the package becomes its
    // picture.
    void takePicture(Question& q, const QString& label, const Node& body) {
        QStringList named;
        collectPictures(body, false, named);
        for (const QString& src : named) {
            QString path = picturePath(src);
            if (!bank::isPictureName(QFileInfo(path).fileName())) continue;
            if (path.contains(QLatin1StringView("://")) || !package_) {
                itemNote(label, q.line,
                         QCoreApplication::translate(
                             "Interchange",
                             "The picture %1 is not inside the package: the question has none")
                             .arg(src));
                return;
            }
            const QString name = path.startsWith(u'/') ? ZipPackage::resolve(QString(), path.mid(1))
                                                       : ZipPackage::resolve(base_, path);
            if (name.isEmpty() || !package_->contains(name)) {
                itemNote(label, q.line,
                         QCoreApplication::translate(
                             "Interchange",
                             "The picture %1 is not inside the package: the question has none")
                             .arg(src));
                return;
            }
            auto cached = pictures_.constFind(name);
            if (cached == pictures_.constEnd()) {
                const std::optional<QByteArray> bytes = read(name);
                if (!bytes) return;
                cached = pictures_.insert(name, *bytes);
            }
            q.picture = QFileInfo(name).fileName();
            q.pictureBytes = *cached;
            return;
        }
    }

    void add(Question&& q) {
        q.fields.qType = q.fields.type;
        parsed_.questions.push_back(std::move(q));
    }

    // ---- QTI 2.1 ----

    void readItem(QXmlStreamReader& xml) {
        Node item;
        const bool whole = tree_.read(xml, item, static_cast<int>(xml.lineNumber()));
        if (xml.hasError()) return;
        const QString label = itemLabel(item, QLatin1StringView("identifier"));
        if (!whole) {
            return skip(label, item.line,
                        QCoreApplication::translate("Interchange",
                                                    "Skipped: the item has more than %1 elements")
                            .arg(kMaxNodes));
        }
        mapItem(item, label);
    }

    static QString itemLabel(const Node& item, QLatin1StringView idAttribute) {
        const QString title = bank::trim(item.attribute(QLatin1StringView("title")));
        return title.isEmpty() ? bank::trim(item.attribute(idAttribute)) : title;
    }

    static void collectInteractions(const Node& node, std::vector<const Node*>& out) {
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

    void mapItem(const Node& item, const QString& label) {
        const int line = item.line;
        const Node* body = item.child(u"itemBody");
        std::vector<const Node*> interactions;
        if (body) collectInteractions(*body, interactions);
        if (skipsUnlessOneAnswer(label, line, interactions.size())) return;
        const Node& interaction = *interactions.front();
        const bool isChoice = interaction.name == u"choiceInteraction";
        const bool isText = interaction.name == u"textEntryInteraction";
        if (!isChoice && !isText) return skipKind(label, line, interaction.name);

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

        Question q = newQuestion(line, label);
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
            if (!mapChoices(q, label, line, texts, isRight, single)) return;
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
            if (!mapFill(q, label, line, accepted)) return;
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
        if (body) takePicture(q, label, *body);
        add(std::move(q));
    }

    // ---- QTI 1.2 ----

    void readVersion1(QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"item") continue;
            Node item;
            const bool whole = tree_.read(xml, item, static_cast<int>(xml.lineNumber()));
            if (xml.hasError()) return;
            const QString label = itemLabel(item, QLatin1StringView("ident"));
            if (!whole) {
                skip(label, item.line,
                     QCoreApplication::translate("Interchange",
                                                 "Skipped: the item has more than %1 elements")
                         .arg(kMaxNodes));
                continue;
            }
            mapVersion1(item, label);
        }
    }

    // The kind an item's metadata names: Canvas's question_type, or
    // Blackboard's.
    static QString metadataKind(const Node& item) {
        const Node* metadata = item.child(u"itemmetadata");
        if (!metadata) return {};
        for (const Node* field : metadata->all(u"qtimetadatafield")) {
            const Node* label = field->child(u"fieldlabel");
            const Node* entry = field->child(u"fieldentry");
            if (label && entry && bank::trim(label->allText()) == u"question_type")
                return bank::trim(entry->allText());
        }
        if (const Node* bb = metadata->first(u"bbmd_questiontype"))
            return bank::trim(bb->allText());
        return {};
    }

    // The kind D2L names in its own metadata fields.
    static QString d2lKind(const Node& item) {
        const Node* metadata = item.child(u"itemmetadata");
        if (!metadata) return {};
        for (const Node* field : metadata->all(u"qti_metadatafield")) {
            const Node* label = field->child(u"fieldlabel");
            const Node* entry = field->child(u"fieldentry");
            if (label && entry && bank::trim(label->allText()) == u"qmd_questiontype")
                return bank::trim(entry->allText());
        }
        return {};
    }

    // The plain text of QTI 1.2 material: its texts in order, HTML read as
    // HTML.
    static void appendMaterial(const Node& node, QString& out) {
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
    static QString materialText(const Node& node) {
        QString out;
        appendMaterial(node, out);
        return out;
    }

    static bool isResponse(QStringView name) {
        return name == u"response_lid" || name == u"response_str" || name == u"response_num" ||
               name == u"response_xy" || name == u"response_grp" || name == u"response_extension";
    }
    static void collectResponses(const Node& node, std::vector<const Node*>& out) {
        for (const Node& c : node.children) {
            if (c.isText()) continue;
            if (isResponse(c.name)) {
                out.push_back(&c);
            } else {
                collectResponses(c, out);
            }
        }
    }

    // The values that a condition accepts for `ident`, those under <not>
    // left out.
    static void acceptedValues(const Node& node, const QString& ident, QStringList& out) {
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

    void mapVersion1(const Node& item, const QString& label) {
        const int line = item.line;
        const Node* presentation = item.first(u"presentation");
        std::vector<const Node*> responses;
        if (presentation) collectResponses(*presentation, responses);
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
            if (known == kKinds.constEnd()) return skipKind(label, line, kind);
            shape = *known;
        } else if (d2lKind(item) == u"Multi-Select") {
            // D2L's other kinds are told by the response, as any item's.
            shape = Shape::Multiple;
        }
        if (skipsUnlessOneAnswer(label, line, responses.size())) return;
        const Node& response = *responses.front();
        // Otherwise the response tells.
        if (shape == Shape::Unknown) {
            const QString cardinality =
                folded(response.attribute(QLatin1StringView("rcardinality")));
            if (response.name == u"response_lid" && !response.first(u"render_hotspot") &&
                !response.first(u"render_slider") && cardinality != u"ordered") {
                shape = cardinality == u"multiple" ? Shape::Multiple : Shape::Single;
            } else if (response.name == u"response_str") {
                shape = Shape::Text;
            } else {
                return skipKind(label, line, response.name);
            }
        }
        if ((shape == Shape::Text) != (response.name == u"response_str")) {
            return skipKind(label, line, kind.isEmpty() ? response.name : kind);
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

        Question q = newQuestion(line, label);
        if (shape == Shape::Text) {
            right.removeAll(QString());
            right.removeDuplicates();
            if (!mapFill(q, label, line, right)) return;
        } else {
            QStringList texts;
            std::vector<bool> isRight;
            for (const Node* choice : response.all(u"response_label")) {
                texts << materialText(*choice);
                isRight.push_back(right.contains(choice->attribute(QLatin1StringView("ident"))));
            }
            if (!mapChoices(q, label, line, texts, isRight, shape == Shape::Single)) return;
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
        if (presentation) takePicture(q, label, *presentation);
        add(std::move(q));
    }

    Parsed& parsed_;
    std::unique_ptr<ZipPackage> package_;
    QSet<QString> done_;
    QHash<QString, QByteArray> pictures_;
    xml::TreeReader tree_{kindOf, kLimits};
    std::vector<std::unique_ptr<QXmlStreamReader>> readers_;
    std::size_t nesting_ = 0;
    QString file_;  // the file being read, and its folder
    QString base_;
    int part_ = 0;
    int parts_ = 0;
};

}  // namespace

bool isZipPackage(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

bool isQtiXml(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QStringView root = xml.name();
            return root == u"questestinterop" || root == u"assessmentItem" ||
                   root == u"assessmentTest";
        }
    }
    return false;
}

Parsed read(const QByteArray& source, const PackageLimits& limits) {
    Parsed parsed;
    QtiReader reader(parsed);
    if (qti::isZipPackage(source)) {
        reader.readPackage(source, limits);
    } else {
        reader.readBareFile(source);
    }
    if (!parsed.failure.isEmpty()) {
        parsed.questions.clear();
        parsed.skipped = 0;
    }
    return parsed;
}

Parsed read(const QByteArray& source) { return qti::read(source, PackageLimits{}); }

}  // namespace interchange::qti
