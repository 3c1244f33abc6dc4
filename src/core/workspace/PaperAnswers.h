// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace exam {
struct Exam;
}

// Answers given on paper or elsewhere, read from CSV under the header
// record,answer: a row per question answered, the question by its number as
// stats prints it (1 for the first), the answer as the run keeps it: the
// choice letters A to E joined without separator (multiple choice and
// multiple answers), T or F, or the text of a fill-in. An empty answer is a
// question left unanswered.
namespace workspace {

inline constexpr char kPaperAnswersHeader[] = "record,answer";

// What is wrong with a line of the answers.
struct PaperProblem {
    enum class What {
        Header,       // the first line is not the header
        Fields,       // not the two fields
        NoQuestion,   // `text` is not the number of one of the exam's questions
        Twice,        // the question has a line already
        NoChoice,     // `text` is a letter the question has no choice for
        OneChoice,    // `text` holds more than one letter for a question of one answer
        TrueOrFalse,  // `text` is neither T nor F for a true/false question
        Empty,        // no line follows the header
    };
    What what = What::Header;
    qint32 line = 0;       // from 1, the header's
    qint32 question = 0;   // the question's number, where the line names one
    QString text = {};     // what the line gives
    qint32 questions = 0;  // the number of the exam's questions
    friend bool operator==(const PaperProblem&, const PaperProblem&) = default;
};

struct PaperAnswers {
    // One entry per line answered, in the file's order: the question's index
    // in the exam and the answer as a run keeps it.
    std::vector<qint32> questions;
    QStringList answers;
    std::vector<PaperProblem> problems;  // any: the whole file is refused
    bool ok() const { return problems.empty(); }
};

// Reads the answers to `exam`'s questions: UTF-8, a byte order mark allowed,
// LF or CRLF line ends, fields quoted as RFC 4180 has it, blank lines
// skipped. Letters may be given in either case and multiple answers in any
// order; blanks around a field are dropped.
// Every problem is told, and with any the file gives no answers.
PaperAnswers readPaperAnswers(const QByteArray& bytes, const exam::Exam& exam);

// How a problem reads, after "FILE:LINE: ".
QString problemText(const PaperProblem& problem);

}  // namespace workspace
