// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

#include "Records.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "core/exam/ExamSummary.h"

namespace {

// A multiple-choice question record with only its type and text set.
exam::ExamRecord Question(const QString& text) {
    return MakeQuestion({.type = QStringLiteral("MC"), .text = text});
}

// Header with every string set; the description carries trailing blanks so that tests can see
// header() trim them.
exam::ExamRecord Header(const QString& name) {
    return MakeHeader({.name = name,
                       .author = QStringLiteral("Ann"),
                       .version = QStringLiteral("2.1"),
                       .pass = QStringLiteral("70"),
                       .description = QStringLiteral("About nets  "),
                       .questionsOnExam = QStringLiteral("10"),
                       .timeLimit = QStringLiteral("30")});
}

// Row of the length table: file length in bytes, expected status and, when the status is Ok, the
// expected index of the last question.
struct LengthCase {
    qint64 length;
    exam::Status::Code code;
    qint32 lastQ;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class FileLength : public ::testing::TestWithParam<LengthCase> {};

// The question count comes from the file's length alone.
TEST_P(FileLength, CountsQuestionsOrRefusesDamagedFiles) {
    const LengthCase c = GetParam();
    TempDir dir;
    exam::Exam exam;
    // The exam holds 100 questions before the load, so a refused file can be seen to leave them:
    // last() stays 99.
    exam.questions.resize(100);
    const exam::Status s =
        exam::store::load(dir.WriteSized(QStringLiteral("e.dat"), c.length), exam);
    EXPECT_EQ(s.code, c.code);
    if (c.code == exam::Status::Ok) {
        EXPECT_EQ(exam.last(), c.lastQ);
        EXPECT_EQ(exam.size(), c.lastQ + 1);
    } else {
        EXPECT_EQ(exam.last(), 99);
    }
}

// A length that is not a whole multiple of kSize is Damaged, and so is 0; the first record is the
// header, so kSize and 2 * kSize both give last 0, 3 * kSize gives 1, and 32769 records give
// 32767, the most accepted; one record more is TooManyQuestions.
INSTANTIATE_TEST_SUITE_P(
    Table, FileLength,
    ::testing::Values(LengthCase{0, exam::Status::Damaged, 0},
                      LengthCase{exam::ExamRecord::kSize - 1, exam::Status::Damaged, 0},
                      LengthCase{exam::ExamRecord::kSize + 1, exam::Status::Damaged, 0},
                      LengthCase{exam::ExamRecord::kSize * 2 + 1, exam::Status::Damaged, 0},
                      LengthCase{exam::ExamRecord::kSize, exam::Status::Ok, 0},
                      LengthCase{exam::ExamRecord::kSize * 2, exam::Status::Ok, 0},
                      LengthCase{exam::ExamRecord::kSize * 3, exam::Status::Ok, 1},
                      LengthCase{qint64{exam::ExamRecord::kSize} * 32769, exam::Status::Ok, 32767},
                      LengthCase{qint64{exam::ExamRecord::kSize} * 32770,
                                 exam::Status::TooManyQuestions, 0}));

// A header with no questions still yields one question equal to ExamRecord::blank(), so a loaded
// exam always has a question 0.
TEST(ExamStore, HeaderOnlyFileReadsOneBlankQuestion) {
    TempDir dir;
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(
                    dir.WriteExam(QStringLiteral("h.dat"), Header(QStringLiteral("N")), {}), exam)
                    .ok());
    EXPECT_EQ(exam.last(), 0);
    EXPECT_EQ(exam.questions.at(0), exam::ExamRecord::blank());
}

TEST(ExamStore, ReadsQuestionsAndHeaderStrings) {
    TempDir dir;
    const QString path =
        dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("Nets")),
                      {Question(QStringLiteral("q1")), Question(QStringLiteral("q2"))});
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(path, exam).ok());
    // load keeps the path in exam.file, and folder() is derived from that path.
    EXPECT_EQ(exam.file, path);
    EXPECT_EQ(exam.folder(), dir.Folder());
    EXPECT_EQ(exam.last(), 1);
    EXPECT_EQ(exam.questions[1].trimmed(exam::ExamField::QText), QStringLiteral("q2"));
    // The header record is kept byte for byte, while header() gives trimmed strings: "About nets
    // " comes back as "About nets".
    EXPECT_EQ(exam.headerRecord, Header(QStringLiteral("Nets")));
    const exam::ExamHeader h = exam.header();
    EXPECT_EQ(h.name, QStringLiteral("Nets"));
    EXPECT_EQ(h.author, QStringLiteral("Ann"));
    EXPECT_EQ(h.version, QStringLiteral("2.1"));
    EXPECT_EQ(h.pass, QStringLiteral("70"));
    EXPECT_EQ(h.description, QStringLiteral("About nets"));
    EXPECT_EQ(h.questionsOnExam, QStringLiteral("10"));
    EXPECT_EQ(h.timeLimit, QStringLiteral("30"));
}

TEST(ExamStore, WritesNeverShortenTheFile) {
    TempDir dir;
    std::vector<exam::ExamRecord> ten;
    // Ten questions on disk, of which only the first three are then saved over.
    for (int i = 0; i < 10; ++i) ten.push_back(Question(QStringLiteral("old %1").arg(i)));
    const QString path = dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("N")), ten);
    exam::Exam exam;
    exam.file = path;
    exam.questions = {Question(QStringLiteral("a")), Question(QStringLiteral("b")),
                      Question(QStringLiteral("c"))};
    // saveQuestions writes the three questions in memory over the first records and leaves the
    // later ones, so the reload still finds 10 (last 9), with "old 3" at index 3 and the header
    // unchanged.
    ASSERT_TRUE(exam::store::saveQuestions(exam).ok());

    exam::Exam reloaded;
    ASSERT_TRUE(exam::store::load(path, reloaded).ok());
    ASSERT_EQ(reloaded.last(), 9);
    EXPECT_EQ(reloaded.questions[2].trimmed(exam::ExamField::QText), QStringLiteral("c"));
    EXPECT_EQ(reloaded.questions[3].trimmed(exam::ExamField::QText), QStringLiteral("old 3"));
    EXPECT_EQ(reloaded.header().name, QStringLiteral("N"));
}

TEST(ExamStore, HeaderWriteReplacesRecordOneOnlyAndCreatesMissingFiles) {
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("new.dat"));
    // writeHeader on a path that does not exist creates a file holding only the header record.
    ASSERT_TRUE(exam::store::writeHeader(path, Header(QStringLiteral("First"))).ok());
    EXPECT_EQ(QFile(path).size(), exam::ExamRecord::kSize);
    exam::Exam exam = exam::Exam::newExam(path);
    // newExam followed by saveQuestions adds one question record of zero bytes after the header.
    ASSERT_TRUE(exam::store::saveQuestions(exam).ok());
    ASSERT_TRUE(exam::store::writeHeader(path, Header(QStringLiteral("Second"))).ok());
    const QByteArray bytes = dir.ReadBytes(QStringLiteral("new.dat"));
    ASSERT_EQ(bytes.size(), 2 * exam::ExamRecord::kSize);
    // The second header write replaces record one only: the zeroed question record stays and the
    // file keeps its length of two records.
    EXPECT_EQ(bytes.mid(exam::ExamRecord::kSize), QByteArray(exam::ExamRecord::kSize, '\0'));
    exam::ExamRecord header;
    ASSERT_TRUE(exam::store::readHeader(path, header).ok());
    EXPECT_EQ(header.trimmed(exam::header::kName), QStringLiteral("Second"));
}

TEST(ExamStore, FailuresNameThePathAndKeepTheLoadedExam) {
    TempDir dir;
    exam::Exam exam;
    exam.questions = {Question(QStringLiteral("kept"))};
    // A missing file gives IoError with the path in message() and a reason, and the question in
    // memory stays.
    exam::Status s = exam::store::load(dir.Path(QStringLiteral("missing.dat")), exam);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_EQ(exam.questions.size(), 1u);
    EXPECT_TRUE(s.message().contains(QStringLiteral("missing.dat")));
    EXPECT_FALSE(s.reason.isEmpty());

    exam.file = dir.Folder();  // a folder cannot be written as an exam
    EXPECT_EQ(exam::store::writeHeader(exam.file, Header(QStringLiteral("x"))).code,
              exam::Status::IoError);
    // Both writes report IoError on a folder path instead of creating or changing anything.
    EXPECT_EQ(exam::store::saveQuestions(exam).code, exam::Status::IoError);
}

TEST(ExamStore, SummaryTexts) {
    exam::Exam exam;
    exam.headerRecord = MakeHeader({.name = QStringLiteral("Nets"),
                                    .author = QStringLiteral("Ann"),
                                    .version = QStringLiteral("2"),
                                    .pass = QStringLiteral("70"),
                                    .description = QStringLiteral("d"),
                                    .questionsOnExam = QStringLiteral("10"),
                                    .timeLimit = QStringLiteral("30")});
    exam.file = QStringLiteral("/e/n.dat");
    exam.questions.resize(25);
    // makeSummary gives labelled texts, while numQuestionsBox and timeBox carry the bare field
    // values.
    const exam::store::Summary s = exam::store::makeSummary(exam);
    EXPECT_EQ(s.name, QStringLiteral("Exam: Nets"));
    EXPECT_EQ(s.author, QStringLiteral("Author: Ann"));
    EXPECT_EQ(s.version, QStringLiteral("Version: 2"));
    EXPECT_EQ(s.pass, QStringLiteral("Pass: 70%"));
    EXPECT_EQ(s.questionsOnExam, QStringLiteral("Questions on Exam: 10"));
    EXPECT_EQ(s.timeLimit, QStringLiteral("Time: 30 mins"));
    EXPECT_EQ(s.file, QStringLiteral("File: /e/n.dat"));
    EXPECT_EQ(s.questionCount, QStringLiteral("Number of Questions : 25"));
    EXPECT_EQ(s.numQuestionsBox, QStringLiteral("10"));
    EXPECT_EQ(s.timeBox, QStringLiteral("30"));

    // A pass mark of "0", text, empty or negative gives the bare label "Pass:" with no percent
    // sign.
    for (const char* pass : {"0", "abc", "", "-5"}) {
        exam.headerRecord.setField(exam::header::kPass, QString::fromLatin1(pass));
        EXPECT_EQ(exam::store::makeSummary(exam).pass, QStringLiteral("Pass:")) << pass;
    }
}

TEST(ExamStore, FolderOfPath) {
    // folderOf keeps everything up to and including the last '\\' or '/'; a bare file name has no
    // folder and gives a null QString.
    EXPECT_EQ(exam::folderOf(QStringLiteral("C:\\Exams\\net.dat")), QStringLiteral("C:\\Exams\\"));
    EXPECT_EQ(exam::folderOf(QStringLiteral("/home/a/net.dat")), QStringLiteral("/home/a/"));
    EXPECT_EQ(exam::folderOf(QStringLiteral("net.dat")), QString());
}

// A load reads the questions and the header together, or changes nothing.
TEST(ExamStore, WholeExamReadChangesNothingOnFailure) {
    TempDir dir;
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(
                    dir.WriteExam(QStringLiteral("a.dat"), Header(QStringLiteral("First")),
                                  {Question(QStringLiteral("q1")), Question(QStringLiteral("q2"))}),
                    exam)
                    .ok());
    EXPECT_EQ(exam.header().name, QStringLiteral("First"));
    EXPECT_EQ(exam.header().description, QStringLiteral("About nets"));
    EXPECT_EQ(exam.last(), 1);
    // Copy of the good load, which every refused load below is compared against.
    const exam::Exam first = exam;

    // Each path is refused for its own reason: empty file, length not a multiple of the record,
    // 32770 records (too many), missing file, and a folder.
    const QString refused[] = {
        dir.WriteBytes(QStringLiteral("empty.dat"), {}),
        dir.WriteSized(QStringLiteral("odd.dat"), exam::ExamRecord::kSize * 2 + 5),
        dir.WriteSized(QStringLiteral("big.dat"), 3637LL * 32770),
        dir.Path(QStringLiteral("missing.dat")), dir.Folder()};
    for (const QString& path : refused) {
        EXPECT_FALSE(exam::store::load(path, exam).ok()) << path.toStdString();
        // File path, header record and both questions must survive every refused load unchanged.
        EXPECT_EQ(exam.file, first.file);
        EXPECT_EQ(exam.headerRecord, first.headerRecord);
        ASSERT_EQ(exam.questions.size(), 2u);
        EXPECT_EQ(exam.questions[1].trimmed(exam::ExamField::QText), QStringLiteral("q2"));
    }
}

// The properties window reads the header of a new exam before the file exists.
TEST(ExamStore, HeaderRecordOfMissingFileIsBlankAndCreatesNothing) {
    TempDir dir;
    exam::ExamRecord header = Header(QStringLiteral("x"));
    // readHeader on a missing path succeeds, replaces the record passed in with a blank one and
    // creates no file.
    ASSERT_TRUE(exam::store::readHeader(dir.Path(QStringLiteral("new.dat")), header).ok());
    EXPECT_EQ(header, exam::ExamRecord::blank());
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("new.dat"))));

    const QString path = dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("Nets")), {});
    ASSERT_TRUE(exam::store::readHeader(path, header).ok());
    EXPECT_EQ(header.trimmed(exam::header::kName), QStringLiteral("Nets"));

    // A folder path is an IoError and leaves header as the last good read left it.
    const exam::Status s = exam::store::readHeader(dir.Folder(), header);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_EQ(header.trimmed(exam::header::kName), QStringLiteral("Nets"));
}

// Fields never written hold zero bytes; the summary shows them as empty.
TEST(ExamStore, SummaryShowsZeroFilledFieldsAsEmpty) {
    exam::Exam exam;
    // A default record, all zero bytes, stands in as the header.
    exam.headerRecord = exam::ExamRecord();
    const exam::store::Summary s = exam::store::makeSummary(exam);
    // Zero characters show as empty text, so name keeps only its label and timeLimit keeps the two
    // spaces around the missing value.
    EXPECT_EQ(s.name, QStringLiteral("Exam: "));
    EXPECT_EQ(s.timeLimit, QStringLiteral("Time:  mins"));
    EXPECT_EQ(s.pass, QStringLiteral("Pass:"));
    EXPECT_EQ(s.numQuestionsBox, QString());
    EXPECT_EQ(s.description, QString());
}

}  // namespace
