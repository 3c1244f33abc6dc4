// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads Moodle XML the way Moodle's own importer does (texts trimmed, the
// `single` flag, fractions in percent, the true or false answers named
// "true" and "false") and maps what the editor can hold.

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"
#include "core/interchange/bank/Topics.h"
#include "core/interchange/moodle/MoodleXml.h"
#include "core/interchange/xml/XmlTree.h"
namespace interchange::moodle {

using namespace bank;

namespace {

constexpr int kMaxChoices = 5;

using xml::Node;

// Moodle's questions are a few levels deep; deeper elements are left out of
// the tree, so that no input can make it deep. Every start tag is placed on
// the line it starts on.
constexpr xml::Limits kLimits{16, std::numeric_limits<qint64>::max(), true};

// The elements whose character data the mapping reads keep it, and inside a
// <text> every element does, as markup left unescaped takes a text apart.
// The rest, the questions and answers among them, would gather only the
// blanks between their children.
xml::Kind kindOf(QStringView name) {
    const bool keepsText = name == u"text" || name == u"single" || name == u"file" ||
                           name == u"image" || name == u"image_base64";
    return {true, keepsText ? xml::Text::All : xml::Text::None};
}

// An element's character data: a <text> element's holds that of the
// elements inside it too, in order, but for those of a <text> inside it.
void appendText(const Node& e, QString& out) {
    for (const Node& c : e.children) {
        if (c.isText()) {
            out += c.text;
        } else if (c.name != u"text") {
            appendText(c, out);
        }
    }
}
QString textOf(const Node& e) {
    if (e.name != u"text") return e.ownText();
    QString out;
    appendText(e, out);
    return out;
}

int countFiles(const Node& e) {
    int count = e.name == u"file" ? 1 : 0;
    for (const Node& c : e.children) count += countFiles(c);
    return count;
}

// Moodle's reading of `single` and `shuffleanswers`: "false", "0" and the
// empty text are false, anything else is true.
bool moodleFlag(const QString& value) {
    const QString v = bank::trim(value);
    return !(v.isEmpty() || v == u"false" || v == u"0");
}

// A fraction attribute in percent; Moodle reads a text that is no number
// as 0.
double fraction(const Node& answer) {
    return exam::text::numericValue(answer.attribute(QLatin1StringView("fraction")));
}

bool isFull(double fraction) { return std::abs(fraction - 100.0) < 1e-5; }

// A lone "\n" is a line end written in the file; the editor stores "\r\n".
// A lone "\r" can only come from a character reference, and stays.
QString editorLineEnds(const QString& text) {
    // Most texts are one line: they are returned as they are, and the others
    // are written straight into a buffer of the largest size they can need.
    if (!text.contains(u'\n')) return text;
    QString out(text.size() * 2, Qt::Uninitialized);
    QChar* put = out.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (in[i] == u'\n' && (i == 0 || in[i - 1] != u'\r')) *put++ = u'\r';
        *put++ = in[i];
    }
    out.truncate(put - out.constData());
    return out;
}

// Every kind of line end as <br>: Moodle's auto-format and Markdown texts
// break lines where the source does.
QString lineEndsAsBreaks(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(u'\r', QStringLiteral("<br>"));
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}

// Turns one question of the file into a Question, or into notes.
class QuestionMapper {
  public:
    // `topic` is the topic of the last category entry, which a category
    // entry changes.
    QuestionMapper(const Node& question, Parsed& parsed, exam::TopicPath& topic)
        : q_(question), parsed_(parsed), topic_(topic), line_(question.line) {}

    void map() {
        const QString type = bank::trim(q_.attribute(QLatin1StringView("type")));
        if (type == u"category") {
            const Node* category = q_.child(u"category");
            const Node* path = category ? category->child(u"text") : nullptr;
            topic_ = topicOfCategory(path ? textOf(*path) : QString());
            return;
        }
        if (type.isEmpty())
            return skip(
                QCoreApplication::translate("Interchange", "Skipped: the question has no type"));
        const Node* textNode = q_.child(u"questiontext");
        textFormat_ = textNode ? format(*textNode, QStringLiteral("html")) : QStringLiteral("html");

        Question out;
        out.line = line_;
        out.topic = topic_;
        edit::QuestionFields& f = out.fields;
        bool mapped = false;
        if (type == u"multichoice") {
            mapped = mapChoices(out);
        } else if (type == u"truefalse") {
            mapped = mapTrueFalse(out);
        } else if (type == u"shortanswer") {
            mapped = mapShortAnswer(out);
        } else {
            return skip(
                QCoreApplication::translate("Interchange",
                                            "Skipped: a question of type \"%1\"; only multichoice, "
                                            "truefalse and shortanswer questions can be imported")
                    .arg(type));
        }
        if (!mapped) return;

        f.qType = f.type;
        f.question = textNode ? plain(*textNode, textFormat_) : QString();
        if (const Node* general = q_.child(u"generalfeedback")) {
            f.explanation = plain(*general, textFormat_);
        }
        takePicture(out, textNode);
        if (htmlDropped_)
            note(QCoreApplication::translate("Interchange", "HTML was turned into plain text"));
        parsed_.questions.push_back(std::move(out));
    }

  private:
    void note(const QString& text) { parsed_.notes.push_back({line_, text}); }
    void skip(const QString& text) {
        note(text);
        ++parsed_.skipped;
    }

    // The text format named on an element, or the one it inherits.
    static QString format(const Node& e, const QString& inherited) {
        const QString format = bank::trim(e.attribute(QLatin1StringView("format")));
        return format.isEmpty() ? inherited : format;
    }

    // The plain text of an element's <text>, read by the element's format.
    QString plain(const Node& e, const QString& inherited) {
        const Node* textNode = e.child(u"text");
        if (!textNode) return {};
        if (textNode->hasElements()) htmlDropped_ = true;  // markup not escaped
        QString raw = bank::trim(textOf(*textNode));
        const QString format = this->format(e, inherited);
        if (format == u"plain_text") return editorLineEnds(raw);
        if (format == u"moodle_auto_format" || format == u"markdown" || format == u"wiki_like") {
            raw = lineEndsAsBreaks(raw);
        }
        // Moodle reads any other format name as HTML.
        bool dropped = false;
        QString plain = htmlToPlain(raw, &dropped);
        if (dropped) htmlDropped_ = true;
        return plain;
    }

    QString feedback(const Node& answer) {
        const Node* feedback = answer.child(u"feedback");
        return feedback ? plain(*feedback, textFormat_) : QString();
    }

    // multichoice: one right answer at 100% is MC, `single` false is MA.
    bool mapChoices(Question& out) {
        // Moodle saves no answer whose text is blank.
        std::vector<const Node*> answers = q_.childrenNamed(u"answer");
        std::erase_if(answers, [](const Node* a) {
            const Node* textNode = a->child(u"text");
            return !textNode || bank::trim(textOf(*textNode)).isEmpty();
        });
        if (answers.size() > kMaxChoices) {
            skip(QCoreApplication::translate("Interchange", "Skipped: %1 answers, more than five")
                     .arg(answers.size()));
            return false;
        }
        const Node* single = q_.child(u"single");
        const bool isSingle = single ? moodleFlag(textOf(*single)) : true;
        edit::QuestionFields& f = out.fields;
        std::vector<double> fractions;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            f.choices[i] = plain(*answers[i], textFormat_);
            fractions.push_back(fraction(*answers[i]));
        }
        QStringList rightFeedback;
        bool wrongFeedback = false;
        auto takeFeedback = [&](std::size_t i, bool right) {
            const QString feedback = this->feedback(*answers[i]);
            if (feedback.isEmpty()) return;
            if (right) {
                rightFeedback << feedback;
            } else {
                wrongFeedback = true;
            }
        };
        if (isSingle) {
            const auto full = std::count_if(fractions.begin(), fractions.end(), isFull);
            if (full != 1) {
                skip(full == 0
                         ? QCoreApplication::translate("Interchange",
                                                       "Skipped: no answer is worth 100%")
                         : QCoreApplication::translate("Interchange",
                                                       "Skipped: %1 answers are worth 100% in a "
                                                       "question with one right answer")
                               .arg(full));
                return false;
            }
            f.type = exam::QuestionType::MultipleChoice;
            bool partial = false;
            for (std::size_t i = 0; i < answers.size(); ++i) {
                f.answers.options[i] = isFull(fractions[i]);
                if (!f.answers.options[i] && fractions[i] > 0) partial = true;
                takeFeedback(i, f.answers.options[i]);
            }
            if (partial) {
                note(QCoreApplication::translate(
                    "Interchange",
                    "Partial credit was dropped: only the answer worth 100% "
                    "is right"));
            }
        } else {
            f.type = exam::QuestionType::MultipleAnswer;
            bool any = false;
            for (std::size_t i = 0; i < answers.size(); ++i) {
                f.answers.checks[i] = fractions[i] > 0;
                any = any || f.answers.checks[i];
                takeFeedback(i, f.answers.checks[i]);
            }
            if (!any) {
                skip(QCoreApplication::translate("Interchange",
                                                 "Skipped: no answer is worth more than 0%"));
                return false;
            }
        }
        out.rightFeedback = rightFeedback.join(QStringLiteral("\r\n"));
        if (wrongFeedback)
            note(QCoreApplication::translate("Interchange",
                                             "Feedback on the wrong answers was dropped"));
        return true;
    }

    // truefalse, read as Moodle reads it: each answer named "true" or
    // "false" settles which is right, the last one read winning; answers
    // named otherwise are taken as true, then false.
    bool mapTrueFalse(Question& out) {
        const std::vector<const Node*> answers = q_.childrenNamed(u"answer");
        if (answers.empty()) {
            skip(QCoreApplication::translate("Interchange",
                                             "Skipped: the true or false question has no answers"));
            return false;
        }
        bool trueIsRight = false;
        bool renamed = false;
        QString feedbackTrue;
        QString feedbackFalse;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const Node* textNode = answers[i]->child(u"text");
            QString name = textNode ? bank::trim(textOf(*textNode)) : QString();
            if (name != u"true" && name != u"false") {
                renamed = true;
                name = i == 0 ? QStringLiteral("true") : QStringLiteral("false");
            }
            const bool full = fraction(*answers[i]) == 100.0;
            if (name == u"true") {
                trueIsRight = full;
                feedbackTrue = feedback(*answers[i]);
            } else {
                trueIsRight = !full;
                feedbackFalse = feedback(*answers[i]);
            }
        }
        if (renamed) {
            note(QCoreApplication::translate(
                "Interchange",
                "The answers are not named true and false: read as true, "
                "then false"));
        }
        out.fields.type = exam::QuestionType::TrueFalse;
        (trueIsRight ? out.fields.answers.tfTrue : out.fields.answers.tfFalse) = true;
        out.rightFeedback = trueIsRight ? feedbackTrue : feedbackFalse;
        return true;
    }

    // shortanswer: the first answer worth 100% is the fill-in answer.
    bool mapShortAnswer(Question& out) {
        const std::vector<const Node*> answers = q_.childrenNamed(u"answer");
        const Node* key = nullptr;
        QStringList others;
        bool wrongFeedback = false;
        for (const Node* answer : answers) {
            const Node* textNode = answer->child(u"text");
            const QString pattern = textNode ? bank::trim(textOf(*textNode)) : QString();
            if (pattern.isEmpty()) continue;  // Moodle saves no blank answer
            if (!key && isFull(fraction(*answer))) {
                key = answer;
                bool wildcard = false;
                // One line in the editor, and matched as it stands.
                out.fields.answers.fill = bank::unescapeStars(pattern, &wildcard);
                out.rightFeedback = feedback(*answer);
                if (wildcard) {
                    note(QCoreApplication::translate(
                        "Interchange", "The answer's wildcard * is matched as a star"));
                }
            } else {
                others << pattern;
                if (!feedback(*answer).isEmpty()) wrongFeedback = true;
            }
        }
        if (!key) {
            skip(QCoreApplication::translate("Interchange", "Skipped: no answer is worth 100%"));
            return false;
        }
        out.fields.type = exam::QuestionType::FillIn;
        if (!others.isEmpty()) {
            note(QCoreApplication::translate("Interchange", "Other answers were dropped: %1")
                     .arg(others.join(u", ")));
        }
        if (wrongFeedback)
            note(QCoreApplication::translate("Interchange",
                                             "Feedback on the other answers was dropped"));
        return true;
    }

    // The question text's first embedded picture, or the older <image> with
    // <image_base64>. Every other embedded file is dropped with a note.
    void takePicture(Question& out, const Node* textNode) {
        int taken = 0;
        if (textNode) {
            for (const Node* file : textNode->childrenNamed(u"file")) {
                const QString name = baseName(file->attribute(QLatin1StringView("name")));
                if (!bank::isPictureName(name)) continue;
                taken = 1;
                decode(out, name, textOf(*file));
                break;
            }
        }
        const Node* image = q_.child(u"image");
        const Node* imageData = q_.child(u"image_base64");
        if (!taken && image && imageData && !bank::trim(textOf(*imageData)).isEmpty()) {
            const QString name = baseName(textOf(*image));
            if (bank::isPictureName(name)) {
                taken = 1;
                decode(out, name, textOf(*imageData));
            }
        }
        const bool hasImageData = imageData && !bank::trim(textOf(*imageData)).isEmpty();
        const int dropped = countFiles(q_) + (hasImageData ? 1 : 0) - taken;
        if (dropped > 0) {
            note(QStringLiteral("%1 embedded file(s) dropped: only the question's first "
                                "picture is kept")
                     .arg(dropped));
        }
    }

    void decode(Question& out, const QString& name, const QString& base64) {
        QByteArray data = base64.toLatin1();
        data.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
        const QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty()) {
            note(QCoreApplication::translate(
                     "Interchange", "The picture %1 could not be decoded: the question has none")
                     .arg(name));
            return;
        }
        out.picture = name;
        out.pictureBytes = decoded.decoded;
    }

    // A file name without any folder.
    static QString baseName(const QString& path) {
        const QString trimmed = bank::trim(path);
        const qsizetype slash = std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\'));
        return trimmed.mid(slash + 1);
    }

    const Node& q_;
    Parsed& parsed_;
    exam::TopicPath& topic_;
    int line_;
    QString textFormat_;
    bool htmlDropped_ = false;
};

}  // namespace

Parsed read(const QByteArray& source) {
    Parsed parsed;
    QXmlStreamReader xml;
    xml::startReading(xml, source);
    // Each question is read into a tree, mapped, and let go.
    xml::TreeReader tree(kindOf, kLimits);
    Node question;
    exam::TopicPath topic;
    int depth = 0;  // of the element being read; the root is 1
    while (!xml.atEnd()) {
        // Where the token about to be read starts: a start tag may span lines.
        const int line = static_cast<int>(xml.lineNumber());
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1 && xml.name() != u"quiz") {
                parsed.notes.push_back(
                    {static_cast<int>(xml.lineNumber()),
                     QCoreApplication::translate(
                         "Interchange", "Not a Moodle XML file: it starts with <%1>, not <quiz>")
                         .arg(xml.name())});
                return parsed;
            }
            if (depth == 2 && xml.name() == u"question") {
                // The tree ends on the question's end tag.
                --depth;
                if (tree.read(xml, question, line)) QuestionMapper(question, parsed, topic).map();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError()) {
        parsed.notes.push_back(
            {static_cast<int>(xml.lineNumber()),
             QCoreApplication::translate("Interchange", "The file is not well-formed XML: %1")
                 .arg(xml.errorString())});
    }
    return parsed;
}

}  // namespace interchange::moodle
