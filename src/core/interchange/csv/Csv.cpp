// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The spreadsheet format: one question a row under the header
// type,question,A,B,C,D,E,answer,explanation,picture, quoted as RFC 4180 says,
// and a topic column in file form where the questions have topics.
#include "core/interchange/csv/Csv.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>

#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/CsvRows.h"
#include "core/interchange/bank/Topics.h"
namespace interchange::csv {

using namespace bank;
namespace {

// These are the header names, in the order write puts them. read matches them without case and in
// any order.
const QStringList kColumns = {"type", "question", "A",      "B",           "C",
                              "D",    "E",        "answer", "explanation", "picture"};
// Optional: the header a file must have names only the columns above.
const QString kTopicColumn = QStringLiteral("topic");
// The columns a header must name; the others may be left out.
const QStringList kRequired = {"type", "question", "answer"};

using Row = CsvRow;

// Blanks at either end are quoted so a spreadsheet keeps them. Semicolons are quoted as well as
// commas, since read may take either as the separator.
bool needsQuotes(const QString& s) {
    if (s.isEmpty()) return false;
    if (s.front().isSpace() || s.back().isSpace()) return true;
    for (QChar ch : s) {
        if (ch == u',' || ch == u';' || ch == u'"' || ch == u'\r' || ch == u'\n') return true;
    }
    return false;
}

QString quoted(const QString& s) {
    if (!needsQuotes(s)) return s;
    QString out = s;
    // Inner quotes are doubled: say "hi" becomes "say ""hi""".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

Parsed read(const QByteArray& source) {
    Parsed out;
    QString text = QString::fromUtf8(source);
    // The byte order mark comes off so that the first header name reads "type".
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    // The header line says which separator the file uses.
    const qsizetype comma = text.indexOf(u',');
    const qsizetype semicolon = text.indexOf(u';');
    qsizetype lineEnd = text.indexOf(u'\n');
    const qsizetype cr = text.indexOf(u'\r');
    // The header ends at the first "\n" or "\r", whichever comes first. With no line end at all,
    // the whole text is the header.
    if (lineEnd < 0 || (cr >= 0 && cr < lineEnd)) lineEnd = cr;
    if (lineEnd < 0) lineEnd = text.size();
    const bool hasComma = comma >= 0 && comma < lineEnd;
    const bool hasSemicolon = semicolon >= 0 && semicolon < lineEnd;
    const QString kHeaderNote =
        QCoreApplication::translate("Interchange", "The first line must be the header %1")
            .arg(kColumns.join(u','));
    if (!hasComma && !hasSemicolon) {
        out.notes.push_back({1, kHeaderNote});
        return out;
    }
    const QChar separator =
        hasComma && (!hasSemicolon || comma < semicolon) ? QChar(u',') : QChar(u';');
    const std::vector<Row> rows = csvRows(text, separator);
    if (rows.empty()) {
        out.notes.push_back({1, kHeaderNote});
        return out;
    }

    // Columns are found by name, so a spreadsheet may reorder them.
    QHash<QString, int> at;
    for (int i = 0; i < rows.front().fields.size(); ++i) {
        // Names are trimmed and matched without case, so " Answer " finds "answer". Only the first
        // column with a given name is used; a later one with the same name gets the "ignored"
        // note.
        const QString name = rows.front().fields[i].trimmed();
        bool known = false;
        for (const QString& c : kColumns + QStringList{kTopicColumn}) {
            if (name.compare(c, Qt::CaseInsensitive) == 0 && !at.contains(c)) {
                at.insert(c, i);
                known = true;
            }
        }
        if (!known)
            out.notes.push_back(
                {1, QCoreApplication::translate("Interchange", "Column \"%1\" ignored").arg(name)});
    }
    QStringList missing;
    for (const QString& required : kRequired) {
        if (!at.contains(required)) missing << required;
    }
    // Without type, question and answer no row can be read, so the file gives notes only and no
    // questions.
    if (!missing.isEmpty()) {
        QStringList optional;
        for (const QString& c : kColumns + QStringList{kTopicColumn}) {
            if (!kRequired.contains(c)) optional << c;
        }
        out.notes.push_back(
            {1, QCoreApplication::translate(
                    "Interchange", "Required columns missing from the header: %1 (optional: %2)")
                    .arg(missing.join(QStringLiteral(", ")), optional.join(QStringLiteral(", ")))});
        return out;
    }

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const auto field = [&](const QString& name) {
            const int i = at.value(name, -1);
            // A row shorter than the header gives empty text for the columns it lacks.
            return i >= 0 && i < row.fields.size() ? row.fields[i] : QString();
        };
        const auto skip = [&](const QString& why) {
            out.notes.push_back({row.line, why});
            ++out.skipped;
        };
        // A row whose fields are all blank is passed over with no note and is not counted as
        // skipped.
        if (row.fields.join(QString()).trimmed().isEmpty()) continue;
        if (!row.closed) {
            skip(QCoreApplication::translate("Interchange",
                                             "Skipped: a quoted field is not closed"));
            continue;
        }
        Question q;
        q.line = row.line;
        edit::QuestionFields& f = q.fields;
        // The type code is trimmed and upper-cased first, so " mc " reads as MC.
        const QString type = field("type").trimmed().toUpper();
        f.type = exam::questionTypeFromCode(type);
        if (!f.type) {
            skip(QCoreApplication::translate(
                     "Interchange", "Skipped: the type \"%1\" is not one of MC, MA, FL and TF")
                     .arg(field("type")));
            continue;
        }
        f.qType = f.type;
        f.question = field("question");
        f.explanation = field("explanation");
        // Choice c comes from the column named by the letter 'A' + c, that is A to E.
        for (int c = 0; c < 5; ++c) f.choices[c] = field(QString(QChar(u'A' + c)));
        q.picture = field("picture").trimmed();
        q.topic = exam::TopicPath::fromFileForm(field(kTopicColumn));

        const QString answer = field("answer");
        const QString upper = answer.trimmed().toUpper();
        bool ok = true;
        switch (*f.type) {
            case exam::QuestionType::MultipleChoice:
                // Exactly one letter from A to E: "b" sets option 1, while "AB" or "F" is refused.
                ok = upper.size() == 1 && upper[0] >= u'A' && upper[0] <= u'E';
                if (ok) f.answers.options[upper[0].unicode() - u'A'] = true;
                break;
            case exam::QuestionType::MultipleAnswer:
                // Letters, in any order, may be set apart by blanks or commas.
                for (QChar ch : upper) {
                    if (ch >= u'A' && ch <= u'E') {
                        f.answers.checks[ch.unicode() - u'A'] = true;
                    } else if (ch != u' ' && ch != u',' && ch != u';') {
                        ok = false;
                    }
                }
                break;
            case exam::QuestionType::FillIn:
                // The answer is kept untrimmed, exactly as the cell holds it.
                f.answers.fill = answer;
                break;
            case exam::QuestionType::TrueFalse:
                // Only T, TRUE, F or FALSE are taken, in any case. The flag is set before ok is
                // checked, but a refused row is never stored.
                ok = upper == u"T" || upper == u"TRUE" || upper == u"F" || upper == u"FALSE";
                (upper.startsWith(u'T') ? f.answers.tfTrue : f.answers.tfFalse) = true;
                break;
        }
        if (!ok) {
            skip(QCoreApplication::translate(
                     "Interchange", "Skipped: the answer \"%1\" does not fit a %2 question")
                     .arg(answer, type));
            continue;
        }
        out.questions.push_back(q);
    }
    return out;
}

Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
               const std::vector<exam::TopicPath>& topics) {
    (void)examDir;
    Exported out;
    // The topic column is written only when at least one question has a topic. Questions past the
    // end of the list get none from topicAt.
    const bool withTopics = std::any_of(topics.cbegin(), topics.cend(),
                                        [](const exam::TopicPath& t) { return !t.isEmpty(); });
    // The byte order mark tells spreadsheets the file is UTF-8.
    QString csv = QChar(0xFEFF) + kColumns.join(u',') +
                  (withTopics ? u',' + kTopicColumn : QString()) + QStringLiteral("\r\n");
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const exam::ExamRecord& r = questions[i];
        const auto shown = [&r](exam::ExamField f) { return exam::text::forDisplay(r.trimmed(f)); };
        const QString code = r.field(exam::ExamField::QType);
        const std::optional<exam::QuestionType> type = exam::questionTypeFromCode(code);
        if (!type) {
            out.notes.push_back(
                {static_cast<int>(i) + 1,
                 QCoreApplication::translate(
                     "Interchange", "Skipped: the type \"%1\" is not one of MC, MA, FL and TF")
                     .arg(exam::text::forDisplay(exam::text::trimRight(code)))});
            ++out.skipped;
            continue;
        }
        QStringList row = {codeOf(*type), shown(exam::ExamField::QText)};
        for (exam::ExamField f : exam::kChoiceFields) row << shown(f);
        // A fill-in question's answer is written in the answer column; the other types write their
        // answer key there.
        row << shown(type == exam::QuestionType::FillIn ? exam::ExamField::FillAnswer
                                                        : exam::ExamField::AnswerKey);
        row << shown(exam::ExamField::Explanation) << shown(exam::ExamField::PictureFile);
        if (withTopics) row << topicAt(topics, i).fileForm();
        // Quoting comes last, after every field of the row is known.
        for (QString& field : row) field = quoted(field);
        csv += row.join(u',') + QStringLiteral("\r\n");
        ++out.written;
    }
    // The text, with its byte order mark, is encoded once at the end.
    out.bytes = csv.toUtf8();
    return out;
}

}  // namespace interchange::csv
