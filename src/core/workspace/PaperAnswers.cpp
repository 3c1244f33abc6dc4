// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/PaperAnswers.h"

#include <QCoreApplication>
#include <array>
#include <optional>

#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/QuestionType.h"
#include "core/interchange/bank/CsvRows.h"

namespace workspace {
namespace {

// The texts of this file, for translation.
struct PaperTexts {
    // Q_DECLARE_TR_FUNCTIONS gives the struct a static tr() whose translation context is
    // "PaperAnswers", so this file's texts are looked up under that context.
    Q_DECLARE_TR_FUNCTIONS(PaperAnswers)
};

using Row = interchange::bank::CsvRow;
using What = PaperProblem::What;

// The choices the question shows: those with a character other than a blank
// before any zero byte.
std::array<bool, 5> shownChoices(const exam::ExamRecord& question) {
    // Value-initialised to all false, so any slot past the question's choice fields stays unshown.
    std::array<bool, 5> shown{};
    for (std::size_t k = 0; k < exam::kChoiceFields.size(); ++k) {
        const QString field = question.field(exam::kChoiceFields[k]);
        // section() keeps the text before the first zero byte, or the whole field if it has none,
        // and trimming makes a field of blanks count as unshown: "B\0xyz" is shown, " \0B" is not.
        shown[k] = !field.section(QChar(u'\0'), 0, 0).trimmed().isEmpty();
    }
    return shown;
}

// The answer as a run keeps it, or the problem with it. `given` is trimmed
// and not empty.
std::optional<What> coded(const exam::ExamRecord& question, const QString& given, QString& answer,
                          QString& offending) {
    // A question whose type cannot be found is handled like a fill-in: the answer is kept exactly
    // as given, in its own case.
    const std::optional<exam::QuestionType> type = questionTypeOf(question);
    if (!type || *type == exam::QuestionType::FillIn) {
        answer = given;
        return std::nullopt;
    }
    // Upper-casing is what lets letters come in either case: "t" passes as "T" and "ca" checks as
    // "CA".
    const QString upper = given.toUpper();
    if (*type == exam::QuestionType::TrueFalse) {
        if (upper != u"T" && upper != u"F") {
            offending = given;
            return What::TrueOrFalse;
        }
        answer = upper;
        return std::nullopt;
    }
    const std::array<bool, 5> shown = shownChoices(question);
    exam::answer::Screen screen;
    for (const QChar c : upper) {
        // Offsets from 'A': 'A' gives 0 and 'E' gives 4. Any other character, a digit or a comma
        // included, falls outside 0 to 4 and is reported alone as NoChoice.
        const int k = c.unicode() - u'A';
        // A letter whose choice field is blank is refused too, e.g. "D" on a question showing only
        // A to C. Letters are checked before the count, so "AZ" on a one-answer question reports
        // "Z", not OneChoice.
        if (k < 0 || k >= 5 || !shown[static_cast<std::size_t>(k)]) {
            offending = QString(c);
            return What::NoChoice;
        }
        // A repeated letter just sets the same flag again, so "AA" on a multiple-answer question
        // codes as "A"; on a one-answer question it still has two characters and gives OneChoice.
        screen.options[static_cast<std::size_t>(k)] = true;
        screen.checks[static_cast<std::size_t>(k)] = true;
    }
    if (*type == exam::QuestionType::MultipleChoice && upper.size() > 1) {
        offending = given;
        return What::OneChoice;
    }
    // Coded as the answer controls code it: multiple answers in the order of
    // their letters, whatever order they were written in.
    answer = exam::answer::encode(type, screen, QString());
    return std::nullopt;
}

}  // namespace

PaperAnswers readPaperAnswers(const QByteArray& bytes, const exam::Exam& exam) {
    PaperAnswers read;
    const auto count = static_cast<qint32>(exam.questions.size());
    QString text = QString::fromUtf8(bytes);
    // QString::fromUtf8 keeps a leading U+FEFF as a character, and without this step the first
    // header field would never match "record".
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<Row> rows = interchange::bank::csvRows(text, u',');
    std::erase_if(rows, [](const Row& r) {
        return r.fields.size() == 1 && r.fields.front().trimmed().isEmpty();
    });
    const QStringList header = QString::fromLatin1(kPaperAnswersHeader).split(u',');
    QStringList given;
    if (!rows.empty()) {
        for (const QString& f : rows.front().fields) given << f.trimmed();
    }
    // The header must be the first line, and its trimmed fields must equal "record" and "answer"
    // exactly, in that case. This is the only problem then reported; nothing after it is read.
    if (rows.empty() || rows.front().line != 1 || given != header) {
        read.problems.push_back({What::Header, 1});
        return read;
    }
    if (rows.size() == 1) {
        read.problems.push_back({What::Empty, 1});
        return read;
    }
    // Indexed by question index, from 0, to find a second line for the same question.
    std::vector<bool> answered(exam.questions.size(), false);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A row counts as Fields when it has other than two fields or when csvRows marks it as not
        // closed; the line is skipped and reading goes on, so every faulty line gets reported.
        if (row.fields.size() != 2 || !row.closed) {
            read.problems.push_back({What::Fields, row.line});
            continue;
        }
        const QString number = row.fields[0].trimmed();
        bool isNumber = false;
        // "0", "-2", "3.5" or "11" on a ten-question exam all give NoQuestion, with the text as
        // written and the question count for the message.
        const int n = number.toInt(&isNumber);
        if (!isNumber || n < 1 || n > count) {
            read.problems.push_back({What::NoQuestion, row.line, 0, number, count});
            continue;
        }
        const auto q = static_cast<std::size_t>(n - 1);
        // The question is marked before its answer is checked, so a second line for it reports
        // Twice even when the first line's answer was refused.
        if (answered[q]) {
            read.problems.push_back({What::Twice, row.line, n});
            continue;
        }
        answered[q] = true;
        QString answer;
        // An answer that trims to nothing skips coding and is kept as an empty string: the
        // question left unanswered.
        if (const QString a = row.fields[1].trimmed(); !a.isEmpty()) {
            QString offending;
            if (const auto problem = coded(exam.questions[q], a, answer, offending)) {
                read.problems.push_back({*problem, row.line, n, offending});
                continue;
            }
        }
        // Stored from 0, so the line for question 3 gives index 2.
        read.questions.push_back(n - 1);
        read.answers << answer;
    }
    // With any problem the answers are dropped, and the caller gets only the full problem list.
    if (!read.problems.empty()) {
        read.questions.clear();
        read.answers.clear();
    }
    return read;
}

QString problemText(const PaperProblem& p) {
    switch (p.what) {
        case What::Header:
            return PaperTexts::tr("the first line is not \"%1\"")
                .arg(QString::fromLatin1(kPaperAnswersHeader));
        case What::Fields:
            return PaperTexts::tr("the line does not have the two fields %1")
                .arg(QString::fromLatin1(kPaperAnswersHeader));
        case What::NoQuestion:
            return PaperTexts::tr("there is no question \"%1\": the questions are numbered 1 to %2")
                .arg(p.text, QString::number(p.questions));
        case What::Twice:
            return PaperTexts::tr("question %1 has a line already").arg(p.question);
        case What::NoChoice:
            return PaperTexts::tr("question %1 has no choice \"%2\"").arg(p.question).arg(p.text);
        case What::OneChoice:
            return PaperTexts::tr("question %1 takes one letter, not \"%2\"")
                .arg(p.question)
                .arg(p.text);
        case What::TrueOrFalse:
            return PaperTexts::tr("question %1 takes T or F, not \"%2\"")
                .arg(p.question)
                .arg(p.text);
        case What::Empty:
            // Empty falls through to the text after the switch.
            break;
    }
    return PaperTexts::tr("no answer follows the first line");
}

}  // namespace workspace
