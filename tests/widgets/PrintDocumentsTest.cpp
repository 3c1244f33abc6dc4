// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>

#include "PdfText.h"
#include "Records.h"
#include "Runs.h"
#include "TempDir.h"
#include "widgets/PrintDocuments.h"

namespace {

// The number of pictures pdfimages finds on each page (from 1).
QList<int> PicturePages(const QString& pdf) {
    // PicturePages runs pdfimages with -list, waiting up to a minute, and reads its table. Each
    // row whose third column is "image" adds its first column, the page number, so one picture on
    // page 1 gives {1}. Other row types pdfimages lists, such as masks, are not counted. If the
    // tool cannot run, its output is empty and so is the list.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(60000);
    QList<int> pages;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {  // two heading lines
        const QStringList cols = lines[i].split(u' ', Qt::SkipEmptyParts);
        // The size check skips the empty last line left by split, and any row too short to hold a
        // type column.
        if (cols.size() > 2 && cols[2] == QStringLiteral("image")) pages << cols[0].toInt();
    }
    return pages;
}

// Each test gets a fresh temporary folder and an exam made inside it, so a picture saved into the
// folder sits beside the exam.
class Printing : public ::testing::Test {
  protected:
    void SetUp() override {
        // These header values come back on paper as "Pass mark: 70%" and "Time: 30 minutes"; the
        // results test later overwrites the pass mark.
        exam = MakeExam(dir.Folder(), {.name = QStringLiteral("Networks 101"),
                                       .author = QStringLiteral("Ann Smith"),
                                       .pass = QStringLiteral("70"),
                                       .timeLimit = QStringLiteral("30")});
        // Tests start with no questions and add only the ones they check; the long-exam test
        // depends on this before it appends its 200 questions.
        exam.questions.clear();
    }

    // One question of each kind; the fill-in one has a picture beside the exam.
    void FourKinds() {
        const exam::ExamRecord mc = MakeQuestion({.type = "MC",
                                                  .text = "Which port does SSH use?",
                                                  .key = "B",
                                                  .fill = "B",
                                                  .choices = {"21", "22", "23", "80"},
                                                  .explanation = "SSH listens on port 22."});
        const exam::ExamRecord ma = MakeQuestion({.type = "MA",
                                                  .text = "Which are transport protocols?",
                                                  .key = "AC",
                                                  .fill = "AC",
                                                  .choices = {"TCP", "IP", "UDP", "ARP", "ICMP"}});
        const exam::ExamRecord fl = MakeQuestion({.type = "FL",
                                                  .text = "A /24 netmask is?",
                                                  .key = "255.2",
                                                  .fill = "255.255.255.0",
                                                  .picture = "mask.png"});
        // The picture is far larger than the others the tests use. The checks cover only where and
        // how often it appears, not its printed size.
        QImage picture(4000, 1000, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The file is saved under the name the fill-in record gives as its picture, so the paper
        // can find it beside the exam.
        ASSERT_TRUE(picture.save(dir.Path("mask.png")));
        const exam::ExamRecord tf = MakeQuestion({.type = "TF",
                                                  .text = "A hub repeats every frame.",
                                                  .key = "T",
                                                  .fill = "T",
                                                  .explanation = "Hubs do not filter."});
        // A default record at the end shows that an empty record gets no number and no entry.
        exam.questions = {mc, ma, fl, tf, exam::ExamRecord()};  // the last is a never-filled record
    }

    // Print writes the paper to a named PDF in the temporary folder and returns the text of each
    // page. A second name lets one test print twice without overwriting the first file.
    QStringList Print(const printing::Paper& paper, const QString& name = "out.pdf") {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.Path(name));
        // This uses EXPECT rather than ASSERT because gtest allows ASSERT only in functions that
        // return void. A failed print is still recorded, and the file's pages are read anyway.
        EXPECT_TRUE(printing::printPaper(paper, printer));
        return PdfPages(dir.Path(name));
    }

    TempDir dir;
    exam::Exam exam;
};

TEST_F(Printing, ExamPaperHoldsEveryKindAndAKeyOnItsOwnPage) {
    FourKinds();
    const QStringList pages = Print(printing::examPaper(exam));
    // Two pages are expected: the test, then the key on its own page. On failure, every page is
    // printed with separators so the layout can be inspected.
    ASSERT_EQ(pages.size(), 2) << pages.join("\n----\n").toStdString();
    const QString& test = pages[0];
    // "Choose every right answer." must come from the multiple-answer question only. "True" and
    // "False" are the two printed options of the true/false question.
    for (const char* line : {"Networks 101", "Author: Ann Smith", "Pass mark: 70%",
                             "Time: 30 minutes", "1. Which port does SSH use?", "A. 21", "B. 22",
                             "C. 23", "D. 80", "2. Which are transport protocols?",
                             "Choose every right answer.", "E. ICMP", "3. A /24 netmask is?",
                             "Answer: ____", "4. A hub repeats every frame.", "True", "False"}) {
        EXPECT_TRUE(test.contains(QLatin1String(line))) << line << "\n" << test.toStdString();
    }
    // A choice left blank is not printed, nor is the never-filled record.
    EXPECT_FALSE(test.contains("E. \n")) << test.toStdString();
    // The default record would be the fifth question, so "5." must not appear anywhere on the test
    // page.
    EXPECT_FALSE(test.contains("5.")) << test.toStdString();
    // The answers stay off the test itself.
    EXPECT_FALSE(test.contains("255.255.255.0"));
    EXPECT_FALSE(test.contains("Answer Key"));

    const QString& key = pages[1];
    // The key writes multiple-answer letters as "A, C" and spells the true/false key out as
    // "True". Fill-in questions show the whole fill.
    for (const char* line : {"Answer Key", "1. B", "2. A, C", "3. 255.255.255.0", "4. True"}) {
        EXPECT_TRUE(key.contains(QLatin1String(line))) << line << "\n" << key.toStdString();
    }
    // The picture is printed once, on the page of its question.
    EXPECT_EQ(PicturePages(dir.Path("out.pdf")), QList<int>{1});
    // Each page is the first of one: the key is counted apart from the test.
    EXPECT_TRUE(test.contains("Page 1 of 1"));
    EXPECT_TRUE(key.contains("Page 1 of 1"));
}

TEST_F(Printing, ResultsPaperShowsEveryPositionWithBothAnswers) {
    FourKinds();
    // Run position 1 is exam question 3 (true/false, answered "F"), and position 2 is question 0
    // (multiple-choice, "B"). Position 3 is the fill-in with no answer, and position 4 is the
    // multiple-answer question, answered "AC".
    const run::ExamRun run = AnsweredRun(exam, {3, 0, 2, 1}, {"F", "B", "", "AC"});
    // The pass mark is changed after the run is built, and the verdict follows it: the same 50%
    // passes at 50 here and fails at 75 below.
    exam.headerRecord.setField(exam::header::kPass, QStringLiteral("50"));

    // Pages are joined with form feeds so indexOf can compare positions across pages. The flat
    // copy turns line breaks into spaces, so a line the paper wraps still matches.
    const QString text = Print(printing::resultsPaper(run, "Bob", "12/13/2026")).join(u'\f');
    QString flat = text;
    flat.replace(u'\n', u' ');
    // Two of four positions are right: position 2 (B) and position 4 (A and C). That gives 2 out
    // of 4, which is 50.00%, meeting a pass mark of 50. A blank answer prints as "No answer".
    for (const char* line :
         {"Exam: Networks 101", "Name: Bob", "Date: 12/13/2026", "Score: 2 out of 4 / 50.00%",
          "Result: Passed", "1. Wrong", "A hub repeats every frame.", "Your answer: False",
          "Correct answer: True", "Explanation: Hubs do not filter.", "2. Right",
          "Your answer: B. 22", "Correct answer: B. 22", "Explanation: SSH listens on port 22.",
          "3. Wrong", "Your answer: No answer", "Correct answer: 255.255.255.0", "4. Right",
          "Your answer: A. TCP C. UDP"}) {
        EXPECT_TRUE(flat.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    }
    // The order of the run, not of the exam file.
    EXPECT_LT(text.indexOf("A hub repeats"), text.indexOf("Which port"));
    EXPECT_LT(text.indexOf("A /24"), text.indexOf("Which are transport"));
    // The fill-in question's picture is printed exactly once on the results paper as well.
    EXPECT_EQ(PicturePages(dir.Path("out.pdf")).size(), 1);

    // No name given, no name line; a failed verdict.
    exam.headerRecord.setField(exam::header::kPass, QStringLiteral("75"));
    // The second paper goes to its own file. Its pages are joined with no separator because the
    // checks only use contains.
    const QString unnamed = Print(printing::resultsPaper(run, "", "12/13/2026"), "b.pdf").join("");
    EXPECT_FALSE(unnamed.contains("Name:"));
    EXPECT_TRUE(unnamed.contains("Result: Failed"));
}

TEST_F(Printing, LongExamFlowsOverPagesWithoutCuttingAQuestion) {
    // The exam gets 200 five-choice multiple-choice questions. Each one's text and choices carry
    // its number, so every question can be found on its page.
    for (int i = 1; i <= 200; ++i) {
        exam.questions.push_back(MakeQuestion(
            {.type = "MC",
             .text = QStringLiteral("Question number %1 asks this.").arg(i),
             .key = "A",
             .fill = "A",
             .choices = {
                 QStringLiteral("first of %1").arg(i), QStringLiteral("second of %1").arg(i),
                 QStringLiteral("third of %1").arg(i), QStringLiteral("fourth of %1").arg(i),
                 QStringLiteral("last of %1").arg(i)}}));
    }
    // One question longer than a page flows on, line by line.
    QString tall;
    // The numbers are zero-padded to three digits, so "row012" cannot also match inside "row120".
    // CRLF line ends test that stored breaks print as separate lines.
    for (int line = 1; line <= 120; ++line)
        tall += QStringLiteral("row%1\r\n").arg(line, 3, 10, QChar(u'0'));
    // The tall question goes in at index 100. Its text is printed as question 101, which begins
    // with "row001", and every later question is printed one number higher.
    exam.questions.insert(exam.questions.begin() + 100, KeyedQuestion("FL", "x", "x", tall));

    const QStringList pages = Print(printing::examPaper(exam));
    ASSERT_GT(pages.size(), 8);
    for (int i = 1; i <= 200; ++i) {
        // The printed number n shifts by one after the tall question. For example, the question
        // with i = 150 is printed as "151.".
        const int n = i <= 100 ? i : i + 1;
        const int first =
            PageOf(pages, QStringLiteral("%1. Question number %2 asks").arg(n).arg(i));
        ASSERT_GE(first, 0) << i;
        // A question is not cut if its first line and its last choice are on the same page. The
        // trailing line break stops "last of 1" from matching "last of 10".
        EXPECT_EQ(PageOf(pages, QStringLiteral("last of %1\n").arg(i)), first) << "question " << i;
    }
    const int tallFirst = PageOf(pages, "101. row001");
    const int tallLast = PageOf(pages, "row120");
    // The tall question must start on one page and end on a later one instead of being pushed
    // whole to a new page. Each of its 120 rows must still be printed somewhere.
    EXPECT_GT(tallLast, tallFirst);
    for (int line = 1; line <= 120; ++line) {
        EXPECT_GE(PageOf(pages, QStringLiteral("row%1").arg(line, 3, 10, QChar(u'0'))), 0) << line;
    }
    // The key starts a page of its own and lists every question.
    const int key = PageOf(pages, "Answer Key");
    // No test question may share the first key page.
    EXPECT_FALSE(pages[key].contains("asks this"));
    // "201. A" is the key entry for the last of the 201 questions.
    EXPECT_TRUE(pages.mid(key).join("").contains("201. A"));

    // The test and the key count their pages each from 1.
    const qsizetype keyPages = pages.size() - key;
    ASSERT_GT(keyPages, 1);
    // Every page carries exactly one footer, numbered within its part. For example, with 9 test
    // pages and 3 key pages, index 10 must read "Page 2 of 3".
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString foot = i < key
                                 ? QStringLiteral("Page %1 of %2").arg(i + 1).arg(key)
                                 : QStringLiteral("Page %1 of %2").arg(i - key + 1).arg(keyPages);
        EXPECT_EQ(pages[i].count(QStringLiteral("Page ")), 1) << i << "\n"
                                                              << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(foot)) << foot.toStdString() << "\n"
                                             << pages[i].toStdString();
    }
}

// The print dialog offers the job's name as a PDF file in the home folder, and
// takes what follows a last "." for the file's extension.
TEST(PrintJobName, IsTheExamsNameAsOneWholeFileName) {
    // Each pair maps an exam name to its expected job name. Colons, slashes, backslashes, * ? " <
    // > |, dots, and control characters such as tab and DEL each become one underscore. A
    // non-ASCII letter such as é is kept.
    const std::pair<QString, QString> cases[] = {
        {"World Geography", "World Geography"},
        {"Exam: World Geography", "Exam_ World Geography"},
        {"Networking 2.0", "Networking 2_0"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {QStringLiteral("Tab\there\x7f\u00e9"), QStringLiteral("Tab_here_\u00e9")},
    };
    for (const auto& [name, job] : cases) EXPECT_EQ(printing::documentName(name), job);

    QPrinter printer;
    // preparePrinter applies the same naming to the printer's document name.
    printing::preparePrinter(printer, "Networking 2.0");
    EXPECT_EQ(printer.docName(), "Networking 2_0");
}

TEST_F(Printing, UnwritablePdfFails) {
    FourKinds();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be created and printPaper must report failure.
    printer.setOutputFileName(dir.Path("no such folder/out.pdf"));
    EXPECT_FALSE(printing::printPaper(printing::examPaper(exam), printer));
    EXPECT_EQ(printing::printFailureTitle(printer), "File Error");
    // The failure message includes the path, so the user can tell which file could not be written.
    EXPECT_TRUE(printing::printFailureMessage(printer).contains("no such folder/out.pdf"));
}

}  // namespace
