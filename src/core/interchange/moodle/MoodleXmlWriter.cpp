// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes questions as Moodle XML, as Moodle's own exporter lays it out: a
// <quiz> of <question> elements, each with its name, texts, grade settings
// and answers.
//
// Texts go as format="plain_text" wherever Moodle can hold them so: the
// text is then exactly what the editor holds, and Moodle shows it with its
// line breaks and blanks. Moodle trims every text it imports, and an XML file
// can hold no control character, so a text with blanks or line breaks at an
// end, with a lone LF or with a control character goes as HTML made by
// PlainToHtml, which HtmlToPlain reads back exactly. So does the text of a
// question with a picture, which Moodle shows only through an HTML <img>.

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <array>

#include "core/edit/QuestionCheck.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/TextRules.h"
#include "core/interchange/bank/Topics.h"
#include "core/interchange/moodle/MoodleXml.h"
#include "core/interchange/xml/XmlWriter.h"
namespace interchange::moodle {

using namespace bank;
using namespace Qt::StringLiterals;

namespace {

// The fractions in percent that split 100 among n answers, as Moodle lists
// its grades (1/3 is 33.33333). Wrong answers of a multiple-answer question
// take the negative ones, so that ticking all of them does not score.
const std::array<QString, 6> kShares = {
    QString(),
    QStringLiteral("100"),
    QStringLiteral("50"),
    QStringLiteral("33.33333"),
    QStringLiteral("25"),
    QStringLiteral("20"),
};

// Moodle's question names are short; the name is only for finding the
// question in Moodle's question bank.
constexpr int kNameLength = 80;

// XML can hold no control character but tab, LF and CR.
bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
    });
}

bool needsHtml(const QString& text) {
    if (!text.isEmpty() && (bank::isTrimmed(text.front()) || bank::isTrimmed(text.back()))) {
        return true;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return true;
    }
    return hasControlCharacter(text);
}

class Writer {
  public:
    Writer(Exported& out, const QString& examDir) : out_(out), examDir_(examDir) {
        xml_.escapeQuotesInText();
        xml_.declaration().start("quiz"_L1);
    }

    void finish() { out_.bytes = xml_.finish(); }

    // A category entry wherever the topic changes, so the questions keep
    // the exam's order; "$course$/top" leads back to no topic.
    void question(int number, const exam::ExamRecord& record, const exam::TopicPath& topic) {
        const edit::QuestionFields f = edit::fieldsOfRecord(record);
        if (!f.type) {
            return skip(number, QCoreApplication::translate(
                                    "Interchange",
                                    "Skipped: the type \"%1\" is none of MC, MA, FL "
                                    "and TF")
                                    .arg(record.field(exam::ExamField::QType)));
        }
        // The editor's checks, but for the explanation, which Moodle does
        // not need.
        edit::QuestionFields checked = f;
        if (exam::text::trimRight(checked.explanation).isEmpty()) checked.explanation = u'.';
        if (const auto refusal = edit::checkQuestion(checked)) {
            return skip(
                number,
                QCoreApplication::translate("Interchange", "Skipped: %1").arg(refusal->text));
        }
        // A short answer is plain text in any format, so it cannot go as HTML.
        if (f.type == exam::QuestionType::FillIn && hasControlCharacter(f.answers.fill)) {
            return skip(number, QCoreApplication::translate(
                                    "Interchange",
                                    "Skipped: the answer holds a control character, "
                                    "which XML cannot hold"));
        }

        QString pictureName = exam::text::forDisplay(record.trimmed(exam::ExamField::PictureFile));
        QByteArray pictureBytes;
        if (!pictureName.isEmpty()) {
            QFile file(examDir_ + pictureName);
            if (file.open(QIODevice::ReadOnly)) {
                pictureBytes = file.readAll();
            }
            if (file.error() != QFileDevice::NoError) {
                note(number, QCoreApplication::translate(
                                 "Interchange",
                                 "The picture %1 could not be read (%2): the question "
                                 "went out without it")
                                 .arg(pictureName, file.errorString()));
                pictureName.clear();
            }
        }

        if (topic != category_) {
            category_ = topic;
            xml_.start("question"_L1).attribute("type"_L1, QStringLiteral("category"));
            xml_.start("category"_L1).element("text"_L1, categoryOf(topic)).end();
            xml_.end();
        }
        xml_.comment(QStringLiteral(" question: %1 ").arg(number));
        xml_.start("question"_L1);
        xml_.attribute("type"_L1, moodleType(*f.type));
        xml_.start("name"_L1);
        xml_.element("text"_L1, name(f.question, number));
        xml_.end();

        xml_.start("questiontext"_L1);
        if (pictureName.isEmpty()) {
            formattedText(f.question);
        } else {
            const QString img = QStringLiteral("<br><img src=\"@@PLUGINFILE@@/%1\" alt=\"\">")
                                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(pictureName)));
            html(plainToHtml(f.question) + img);
            xml_.start("file"_L1);
            xml_.attribute("name"_L1, pictureName);
            xml_.attribute("path"_L1, QStringLiteral("/"));
            xml_.attribute("encoding"_L1, QStringLiteral("base64"));
            xml_.text(QString::fromLatin1(pictureBytes.toBase64()));
            xml_.end();
        }
        xml_.end();

        xml_.start("generalfeedback"_L1);
        formattedText(f.explanation);
        xml_.end();
        xml_.element("defaultgrade"_L1, QStringLiteral("1"));
        // Moodle's own penalty for a second try: a third, and all of it for
        // true or false, where a second try cannot miss.
        xml_.element("penalty"_L1, f.type == exam::QuestionType::TrueFalse
                                       ? QStringLiteral("1")
                                       : QStringLiteral("0.3333333"));
        xml_.element("hidden"_L1, QStringLiteral("0"));

        switch (*f.type) {
            case exam::QuestionType::MultipleChoice:
            case exam::QuestionType::MultipleAnswer:
                choices(number, f);
                break;
            case exam::QuestionType::FillIn:
                shortAnswer(number, f);
                break;
            case exam::QuestionType::TrueFalse:
                trueFalseAnswer(QStringLiteral("true"), f.answers.tfTrue);
                trueFalseAnswer(QStringLiteral("false"), f.answers.tfFalse);
                break;
        }
        xml_.end();
        ++out_.written;
    }

  private:
    void note(int number, const QString& text) { out_.notes.push_back({number, text}); }
    void skip(int number, const QString& text) {
        note(number, text);
        ++out_.skipped;
    }

    static QString moodleType(exam::QuestionType type) {
        switch (type) {
            case exam::QuestionType::MultipleChoice:
            case exam::QuestionType::MultipleAnswer:
                return QStringLiteral("multichoice");
            case exam::QuestionType::FillIn:
                return QStringLiteral("shortanswer");
            case exam::QuestionType::TrueFalse:
                return QStringLiteral("truefalse");
        }
        return {};
    }

    // The question's first line, as far as it goes.
    static QString name(const QString& question, int number) {
        QString name;
        for (const QString& line : question.split(u'\n')) {
            name = line.simplified();
            if (!name.isEmpty()) break;
        }
        name.removeIf([](QChar c) { return c.unicode() < 0x20; });
        if (name.size() > kNameLength) name = name.left(kNameLength - 3) + QStringLiteral("...");
        return name.isEmpty() ? QStringLiteral("Question %1").arg(number) : name;
    }

    // A format attribute and the text, on the element just started.
    void formattedText(const QString& text) {
        if (needsHtml(text)) return html(plainToHtml(text));
        xml_.attribute("format"_L1, QStringLiteral("plain_text"));
        xml_.start("text"_L1);
        xml_.text(text);
        xml_.end();
    }

    void html(const QString& html) {
        xml_.attribute("format"_L1, QStringLiteral("html"));
        xml_.start("text"_L1);
        // PlainToHtml escapes every ">", so the HTML never holds "]]>".
        if (!html.isEmpty()) xml_.cdata(html);
        xml_.end();
    }

    void answer(const QString& fraction, const QString& text, bool formatted) {
        xml_.start("answer"_L1);
        xml_.attribute("fraction"_L1, fraction);
        if (formatted) {
            formattedText(text);
        } else {
            xml_.attribute("format"_L1, QStringLiteral("moodle_auto_format"));
            xml_.start("text"_L1);
            xml_.text(text);
            xml_.end();
        }
        xml_.start("feedback"_L1);
        xml_.attribute("format"_L1, QStringLiteral("plain_text"));
        xml_.element("text"_L1, QString());
        xml_.end();
        xml_.end();
    }

    void choices(int number, const edit::QuestionFields& f) {
        const bool single = f.type == exam::QuestionType::MultipleChoice;
        const std::array<bool, 5>& right = single ? f.answers.options : f.answers.checks;
        int count = 0;
        int rightCount = 0;
        for (std::size_t i = 0; i < f.choices.size(); ++i) {
            if (exam::text::trimRight(f.choices[i]).isEmpty()) continue;
            ++count;
            if (right[i]) ++rightCount;
        }
        if (count < 2)
            note(number,
                 QCoreApplication::translate("Interchange", "Moodle needs at least two choices"));
        xml_.element("single"_L1, single ? QStringLiteral("true") : QStringLiteral("false"));
        // The choices keep their order: a choice may name another by its
        // letter ("Both A and B").
        xml_.element("shuffleanswers"_L1, QStringLiteral("false"));
        xml_.element("answernumbering"_L1, QStringLiteral("ABC"));
        const QString rightShare = single ? kShares[1] : kShares[rightCount];
        const int wrongCount = count - rightCount;
        const QString wrongShare = single || wrongCount == 0
                                       ? QStringLiteral("0")
                                       : QStringLiteral("-") + kShares[wrongCount];
        for (std::size_t i = 0; i < f.choices.size(); ++i) {
            if (exam::text::trimRight(f.choices[i]).isEmpty()) continue;
            answer(right[i] ? rightShare : wrongShare, f.choices[i], true);
        }
    }

    void shortAnswer(int number, const edit::QuestionFields& f) {
        // The answer is matched as typed, upper and lower case apart.
        xml_.element("usecase"_L1, QStringLiteral("1"));
        const QString answer = bank::trim(f.answers.fill);
        if (answer != f.answers.fill) {
            note(number, QCoreApplication::translate("Interchange",
                                                     "Moodle drops the blanks around the answer"));
        }
        this->answer(kShares[1], bank::escapeStars(answer), false);
    }

    void trueFalseAnswer(const QString& name, bool right) {
        answer(right ? kShares[1] : QStringLiteral("0"), name, false);
    }

    Exported& out_;
    QString examDir_;
    xml::XmlWriter xml_;
    exam::TopicPath category_;  // of the questions written last
};

}  // namespace

Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
               const std::vector<exam::TopicPath>& topics) {
    Exported out;
    Writer writer(out, examDir);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        writer.question(static_cast<int>(i) + 1, questions[i], topicAt(topics, i));
    }
    writer.finish();
    return out;
}

}  // namespace interchange::moodle
