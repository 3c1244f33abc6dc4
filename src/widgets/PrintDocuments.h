// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

class QPrinter;
namespace run {
class ExamRun;
}
namespace exam {
struct Exam;
}

// Printed papers: the results of a run and the loaded exam as a paper test.
// A paper is a list of blocks, each one question or one heading; the pages
// are laid out so that no block is cut between two pages unless it is longer
// than a page.
namespace printing {

struct Block {
    QString html;          // the block's text, already escaped
    QString picturePath;   // a picture printed below the text, if any
    bool newPage = false;  // the block starts a page of its own
};

using Paper = std::vector<Block>;

// The results of a finished run: the exam's name, the user's name when one is
// given, the date, the score and the verdict; then every position with its
// question, the answer given, the correct answer and the explanation.
Paper resultsPaper(const run::ExamRun& run, const QString& userName, const QString& date);

// The loaded exam as a paper test: its header, every question numbered with
// its choices or a line to write on, and an answer key on a page of its own.
// Empty question records are left out.
Paper examPaper(const exam::Exam& exam);

// Names the print job after `examName` (as DocumentName makes it) and gives
// the pages their margins; called before the print dialog, where the user may
// still change them.
void preparePrinter(QPrinter& printer, const QString& examName);

// An exam's name as a print job's name, which the print dialog also offers as
// the PDF file's name: / \ : * ? " < > |, control characters and "." become
// "_", so that the name is one whole file name in the folder offered.
QString documentName(const QString& examName);

// Lays the paper out on the printer's pages. False when the printer could not
// be started (a PDF file that cannot be written, a printer gone away).
bool printPaper(const Paper& paper, QPrinter& printer);

// What the user is told when PrintPaper fails: the message and its title.
QString printFailureMessage(const QPrinter& printer);
QString printFailureTitle(const QPrinter& printer);

}  // namespace printing
