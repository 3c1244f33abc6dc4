// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Aiken: one-line multiple-choice questions, a choice a line ("A)" or "A."),
// then "ANSWER: X".
#include "core/interchange/aiken/Aiken.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <utility>

#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/Lines.h"
namespace interchange::aiken {

using namespace bank;
namespace {

// A choice line is one capital letter, ")" or ".", at most one blank or tab, then the text:
// "B.Paris" and "B) Paris" both give letter B and, once trimmed, text "Paris".
const QRegularExpression kChoice(QStringLiteral("^([A-Z])[).][ \\t]?(.*)$"));
// The key must be upper case, with spaces or tabs allowed before the colon; the capture is
// everything after the colon.
const QRegularExpression kAnswer(QStringLiteral("^ANSWER[ \\t]*:(.*)$"));

// Gathers one question at a time: open_ says a question text has been seen and its ANSWER line is
// still awaited, while line_, text_ and choices_ hold that question.
class AikenReader {
  public:
    explicit AikenReader(Parsed& out) : out_(out) {}

    // Takes one trimmed, non-empty line with its source number; the ANSWER test comes first, so an
    // ANSWER line is never read as a choice or as a question.
    void line(int number, const QString& line) {
        const auto answer = kAnswer.match(line);
        if (answer.hasMatch()) {
            if (!open_) {
                out_.notes.push_back(
                    {number, QCoreApplication::translate("Interchange",
                                                         "An ANSWER line without a question")});
                return;
            }
            finish(answer.captured(1).trimmed());
            return;
        }
        const auto choice = kChoice.match(line);
        // Outside an open question a choice-shaped line falls through and becomes a question text.
        if (open_ && choice.hasMatch()) {
            choices_.push_back({choice.captured(1).at(0), choice.captured(2).trimmed()});
            return;
        }
        // Any other line starts a new question, and an open one is skipped with its note first, so
        // a question text spread over two lines gives a skipped question for its first line.
        unfinished();
        open_ = true;
        line_ = number;
        text_ = line;
        choices_.clear();
    }

    // A question still waiting for its ANSWER line is left out.
    void unfinished() {
        if (open_)
            skip(QCoreApplication::translate("Interchange",
                                             "Skipped: the question has no ANSWER line"));
        open_ = false;
    }

  private:
    void skip(const QString& why) {
        out_.notes.push_back({line_, why});
        ++out_.skipped;
    }

    // The question is closed before any check, so a skipped question takes in none of the lines
    // after it.
    void finish(const QString& answer) {
        open_ = false;
        if (choices_.empty())
            return skip(
                QCoreApplication::translate("Interchange", "Skipped: the question has no choices"));
        // More than five are refused; write also handles at most five choices.
        if (choices_.size() > 5)
            return skip(
                QCoreApplication::translate("Interchange", "Skipped: more than five choices"));
        // Only the first character counts, upper-cased: "b" and "B, see above" both name B; an
        // empty answer gives a null QChar, which no captured letter equals.
        const QChar letter = answer.isEmpty() ? QChar() : answer.at(0).toUpper();
        int right = -1;
        // Letters are matched by label but choices are stored by position: for "A) x", "C) y" and
        // "ANSWER: C", right is 1. With a letter used twice, the later choice wins.
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            if (choices_[i].first == letter) right = static_cast<int>(i);
        }
        if (right < 0) {
            return skip(QCoreApplication::translate(
                            "Interchange", "Skipped: the answer \"%1\" names none of the choices")
                            .arg(answer));
        }
        Question q;
        q.line = line_;
        q.fields.type = exam::QuestionType::MultipleChoice;
        q.fields.qType = q.fields.type;
        q.fields.question = text_;
        // Choice i goes to slot i; the size check above keeps i below five.
        for (std::size_t i = 0; i < choices_.size(); ++i) q.fields.choices[i] = choices_[i].second;
        q.fields.answers.options[right] = true;
        out_.questions.push_back(q);
    }

    Parsed& out_;
    bool open_ = false;
    int line_ = 0;
    QString text_;
    std::vector<std::pair<QChar, QString>> choices_;
};

// Aiken holds one line per text.
QString oneLine(const QString& s, bool& changed) {
    // Each line break, with the blanks and tabs around it, becomes one space: "a \r\n b" gives "a
    // b".
    static const QRegularExpression kBreaks(QStringLiteral("[ \\t]*(\r\n|\r|\n)[ \\t]*"));
    QString out = s;
    out.replace(kBreaks, QStringLiteral(" "));
    // The flag is only ever set, so one flag gathers a question and all its choices; it compares
    // before trimming, so trimming alone sets nothing.
    changed |= out != s;
    return out.trimmed();
}

}  // namespace

Parsed read(const QByteArray& source) {
    Parsed out;
    QString text = QString::fromUtf8(source);
    // A leading byte order mark would otherwise stay at the front of the first question's text.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    AikenReader reader(out);
    LineReader lines(text);
    for (QStringView line; lines.next(line);) {
        // Indentation and blank lines between questions mean nothing, while the numbers still
        // follow the source, as they come from the LineReader.
        line = line.trimmed();
        if (!line.isEmpty()) reader.line(lines.number(), line.toString());
    }
    // A last question whose ANSWER line never came is noted as skipped here.
    reader.unfinished();
    return out;
}

Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir) {
    (void)examDir;
    Exported out;
    QString aiken;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Export notes count questions from 1.
        const int number = static_cast<int>(i) + 1;
        const auto skip = [&](const QString& why) {
            out.notes.push_back({number, why});
            ++out.skipped;
        };
        const edit::QuestionFields f = edit::fieldsOfRecord(questions[i]);
        if (f.type != exam::QuestionType::MultipleChoice) {
            skip(QCoreApplication::translate(
                "Interchange",
                "Skipped: Aiken holds only multiple-choice questions with one "
                "answer"));
            continue;
        }
        // Counts the choices filled in from A on, stopping at the first blank one.
        int written = 0;
        while (written < 5 && !exam::text::trimRight(f.choices[written]).isEmpty()) ++written;
        // The position of a checked option, or -1 when none is checked.
        int right = -1;
        for (int c = 0; c < 5; ++c) {
            if (f.answers.options[c]) right = c;
        }
        bool gap = false;
        // A filled choice after the first blank one is a gap: with A, B and D filled, written is 2
        // and gap is true, so the question is skipped.
        for (int c = written; c < 5; ++c) gap |= !exam::text::trimRight(f.choices[c]).isEmpty();
        // The right choice must be among the written ones, since ANSWER can only name a written
        // letter.
        if (exam::text::trimRight(f.question).isEmpty() || gap || written < 2 || right < 0 ||
            right >= written) {
            skip(QCoreApplication::translate(
                "Interchange",
                "Skipped: Aiken needs a question, two choices or more written "
                "from A on, and a right one among them"));
            continue;
        }
        // One flag for the whole question, so it gets at most one note about joined lines.
        bool joined = false;
        aiken += oneLine(f.question, joined) + u'\n';
        for (int c = 0; c < written; ++c) {
            // Letters follow position: choice 0 is "A)", choice 2 is "C)".
            aiken += QChar(u'A' + c) + QStringLiteral(") ") + oneLine(f.choices[c], joined) + u'\n';
        }
        // A blank line ends each question; read skips empty lines, so it takes no part there.
        aiken += QStringLiteral("ANSWER: ") + QChar(u'A' + right) + QStringLiteral("\n\n");
        if (joined)
            out.notes.push_back({number, QCoreApplication::translate(
                                             "Interchange", "Line breaks written as blanks")});
        ++out.written;
    }
    out.bytes = aiken.toUtf8();
    return out;
}

}  // namespace interchange::aiken
