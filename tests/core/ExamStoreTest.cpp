// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

#include "Records.h"
#include "TempDir.h"
#include "core/ExamStore.h"

namespace {

// A multiple-choice question told apart by its text.
ExamRecord Question(const QString& text) {
    return MakeQuestion({.type = QStringLiteral("MC"), .text = text});
}

// The description ends in two spaces, which the read is expected to trim.
ExamRecord Header(const QString& name) {
    return MakeHeader({.name = name,
                       .author = QStringLiteral("Ann"),
                       .version = QStringLiteral("2.1"),
                       .pass = QStringLiteral("70"),
                       .description = QStringLiteral("About nets  "),
                       .questionsOnExam = QStringLiteral("10"),
                       .timeLimit = QStringLiteral("30")});
}

// Resets the globals to their startup values first, so each test starts from the same state, then
// points them at the file.
void Fresh(GlobalData& g, const QString& file) {
    g.SetStartupDefaults();
    g.gExamFile = file;
}

// One row of the length table: the expected status and, checked only for Ok, the expected last
// question index.
struct LengthCase {
    qint64 length;
    store::Status::Code code;
    qint32 lastQ;
};

// Lets gtest show a failing case by its byte length.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class FileLength : public ::testing::TestWithParam<LengthCase> {};

// The question count comes from the file's length alone.
TEST_P(FileLength, CountsQuestionsOrRefusesDamagedFiles) {
    const LengthCase c = GetParam();
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.WriteSized(QStringLiteral("e.dat"), c.length));
    // A marker: a refused read must leave gLastQ as it was.
    g.gLastQ = 99;
    const store::Status s = store::ReadExamFile(g);
    // Closed before the temporary folder goes away.
    g.gFileNum.Close();
    EXPECT_EQ(s.code, c.code);
    if (c.code == store::Status::Ok) {
        EXPECT_EQ(g.gLastQ, c.lastQ);
        // One question more than gLastQ, which is the index of the last one.
        EXPECT_EQ(static_cast<qint64>(g.gQuestions.size()), c.lastQ + 1);
    } else {
        EXPECT_EQ(g.gLastQ, 99);
    }
}

// Worked: lengths must be whole multiples of 3637 bytes. 3637 and 3637 × 2 both give gLastQ 0 and
// 3637 × 3 gives 1, so past two blocks each block adds a question; 3637 × 32769 gives 32767, and
// one block more is too many. Zero bytes and lengths off a multiple are damaged.
INSTANTIATE_TEST_SUITE_P(Table, FileLength,
                         ::testing::Values(LengthCase{0, store::Status::Damaged, 0},
                                           LengthCase{3636, store::Status::Damaged, 0},
                                           LengthCase{3638, store::Status::Damaged, 0},
                                           LengthCase{3637 * 2 + 1, store::Status::Damaged, 0},
                                           LengthCase{3637, store::Status::Ok, 0},
                                           LengthCase{3637 * 2, store::Status::Ok, 0},
                                           LengthCase{3637 * 3, store::Status::Ok, 1},
                                           LengthCase{3637LL * 32769, store::Status::Ok, 32767},
                                           LengthCase{3637LL * 32770,
                                                      store::Status::TooManyQuestions, 0}));

// A file holding only the header still yields one question, blank, at index 0.
TEST(ExamStore, HeaderOnlyFileReadsOneBlankQuestion) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.WriteExam(QStringLiteral("h.dat"), Header(QStringLiteral("N")), {}));
    ASSERT_TRUE(store::ReadExamFile(g).ok());
    EXPECT_EQ(g.gLastQ, 0);
    EXPECT_EQ(g.gQuestions.at(0), ExamRecord::Blank());
}

// ReadExamFile loads the questions and ReadExamHeader the header's strings; after the header read
// the file is closed.
TEST(ExamStore, ReadsQuestionsAndHeaderStrings) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("Nets")),
                           {Question(QStringLiteral("q1")), Question(QStringLiteral("q2"))}));
    ASSERT_TRUE(store::ReadExamFile(g).ok());
    ASSERT_TRUE(store::ReadExamHeader(g).ok());
    EXPECT_FALSE(g.gFileNum.IsOpen());
    EXPECT_EQ(g.gLastQ, 1);
    EXPECT_EQ(g.gQuestions[1].Trimmed(ExamField::QText), QStringLiteral("q2"));
    EXPECT_EQ(g.gExamName, QStringLiteral("Nets"));
    EXPECT_EQ(g.gExamAuthor, QStringLiteral("Ann"));
    EXPECT_EQ(g.gExamVersion, QStringLiteral("2.1"));
    EXPECT_EQ(g.gExamPass, QStringLiteral("70"));
    // Trailing spaces in the stored description are trimmed.
    EXPECT_EQ(g.gExamDesc, QStringLiteral("About nets"));
    EXPECT_EQ(g.gQuestionsOnExam, QStringLiteral("10"));
    EXPECT_EQ(g.gTimeLimit, QStringLiteral("30"));
}

// Worked: ten questions on disk and three written over them; records 0 to 2 change, 3 to 9 and the
// header stay, and the count stays 9.
TEST(ExamStore, WritesNeverShortenTheFile) {
    TempDir dir;
    std::vector<ExamRecord> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(Question(QStringLiteral("old %1").arg(i)));
    const QString path = dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("N")), ten);
    GlobalData g;
    Fresh(g, path);
    g.gQuestions = {Question(QStringLiteral("a")), Question(QStringLiteral("b")),
                    Question(QStringLiteral("c"))};
    g.gLastQ = 2;
    // Only questions 0 to gLastQ are written.
    ASSERT_TRUE(store::WriteQuestions(g).ok());

    GlobalData reloaded;
    Fresh(reloaded, path);
    ASSERT_TRUE(store::ReadExamFile(reloaded).ok());
    ASSERT_EQ(reloaded.gLastQ, 9);
    EXPECT_EQ(reloaded.gQuestions[2].Trimmed(ExamField::QText), QStringLiteral("c"));
    EXPECT_EQ(reloaded.gQuestions[3].Trimmed(ExamField::QText), QStringLiteral("old 3"));
    ASSERT_TRUE(store::ReadExamHeader(reloaded).ok());
    EXPECT_EQ(reloaded.gExamName, QStringLiteral("N"));
}

TEST(ExamStore, HeaderWriteReplacesRecordOneOnlyAndCreatesMissingFiles) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.Path(QStringLiteral("new.dat")));
    // Writing the header to a missing file creates it one record long.
    ASSERT_TRUE(store::WriteExamHeader(g, Header(QStringLiteral("First"))).ok());
    EXPECT_EQ(QFile(g.gExamFile).size(), ExamRecord::kSize);
    // Default records are all zero bytes, as the check below shows.
    g.gQuestions = {ExamRecord(), ExamRecord()};
    g.gLastQ = 0;
    // With gLastQ 0 only the first question is written, so the file grows to two records; the
    // second record in the list is not written.
    ASSERT_TRUE(store::WriteQuestions(g).ok());
    // A second header write replaces record one and leaves the question record as it was.
    ASSERT_TRUE(store::WriteExamHeader(g, Header(QStringLiteral("Second"))).ok());
    const QByteArray bytes = dir.ReadBytes(QStringLiteral("new.dat"));
    ASSERT_EQ(bytes.size(), 2 * ExamRecord::kSize);
    EXPECT_EQ(bytes.mid(ExamRecord::kSize), QByteArray(ExamRecord::kSize, '\0'));
    ASSERT_TRUE(store::ReadExamHeader(g).ok());
    EXPECT_EQ(g.gExamName, QStringLiteral("Second"));
}

TEST(ExamStore, FailuresNameThePathAndKeepTheLoadedExam) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.Path(QStringLiteral("missing.dat")));
    g.gQuestions = {Question(QStringLiteral("kept"))};
    store::Status s = store::ReadExamFile(g);
    // A read of a missing file fails with IoError and keeps the questions already loaded.
    EXPECT_EQ(s.code, store::Status::IoError);
    EXPECT_EQ(g.gQuestions.size(), 1u);
    // The message names the path, and the status carries a reason.
    EXPECT_TRUE(store::FileErrorMessage(s).contains(QStringLiteral("missing.dat")));
    EXPECT_FALSE(s.reason.isEmpty());

    g.gExamFile = dir.Folder();  // a folder cannot be written as an exam
    EXPECT_EQ(store::WriteExamHeader(g, Header(QStringLiteral("x"))).code, store::Status::IoError);
    // Writing the questions to the folder fails the same way.
    EXPECT_EQ(store::WriteQuestions(g).code, store::Status::IoError);
}

TEST(ExamStore, SummaryTexts) {
    GlobalData g;
    g.gExamName = QStringLiteral("Nets");
    g.gExamAuthor = QStringLiteral("Ann");
    g.gExamVersion = QStringLiteral("2");
    g.gExamPass = QStringLiteral("70");
    g.gExamDesc = QStringLiteral("d");
    g.gQuestionsOnExam = QStringLiteral("10");
    g.gTimeLimit = QStringLiteral("30");
    g.gExamFile = QStringLiteral("/e/n.dat");
    g.gLastQ = 24;
    // Each header string gets its label; the question count is gLastQ + 1, here 25.
    const store::Summary s = store::MakeSummary(g);
    EXPECT_EQ(s.name, QStringLiteral("Exam: Nets"));
    EXPECT_EQ(s.author, QStringLiteral("Author: Ann"));
    EXPECT_EQ(s.version, QStringLiteral("Version: 2"));
    EXPECT_EQ(s.pass, QStringLiteral("Pass: 70%"));
    EXPECT_EQ(s.questionsOnExam, QStringLiteral("Questions on Exam: 10"));
    EXPECT_EQ(s.timeLimit, QStringLiteral("Time: 30 mins"));
    EXPECT_EQ(s.file, QStringLiteral("File: /e/n.dat"));
    EXPECT_EQ(s.questionCount, QStringLiteral("Number of Questions : 25"));
    // The box texts are the raw values without labels.
    EXPECT_EQ(s.numQuestionsBox, QStringLiteral("10"));
    EXPECT_EQ(s.timeBox, QStringLiteral("30"));

    // Zero, a negative number, text and empty all show the Pass label with no value or percent
    // sign.
    for (const char* pass : {"0", "abc", "", "-5"}) {
        g.gExamPass = QString::fromLatin1(pass);
        EXPECT_EQ(store::MakeSummary(g).pass, QStringLiteral("Pass:")) << pass;
    }
}

TEST(ExamStore, FolderOfPath) {
    // The folder keeps its trailing separator, backslash or slash alike; a bare file name has no
    // folder and gives a null string.
    EXPECT_EQ(store::FolderOf(QStringLiteral("C:\\Exams\\net.dat")), QStringLiteral("C:\\Exams\\"));
    EXPECT_EQ(store::FolderOf(QStringLiteral("/home/a/net.dat")), QStringLiteral("/home/a/"));
    EXPECT_EQ(store::FolderOf(QStringLiteral("net.dat")), QString());
}

}  // namespace

namespace {

// A load reads the questions and the header together, or changes nothing.
TEST(ExamStore, WholeExamReadChangesNothingOnFailure) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.WriteExam(QStringLiteral("a.dat"), Header(QStringLiteral("First")),
                           {Question(QStringLiteral("q1")), Question(QStringLiteral("q2"))}));
    // The first load fixes the state every refused read below must leave untouched.
    ASSERT_TRUE(store::ReadWholeExam(g).ok());
    EXPECT_FALSE(g.gFileNum.IsOpen());
    EXPECT_EQ(g.gExamName, QStringLiteral("First"));
    EXPECT_EQ(g.gExamDesc, QStringLiteral("About nets"));
    EXPECT_EQ(g.gLastQ, 1);
    const ExamRecord firstHeader = g.gHeaderRec;

    // Refused: an empty file, a length off a multiple of 3637, one block too many, a missing file
    // and a folder.
    const QString refused[] = {dir.WriteBytes(QStringLiteral("empty.dat"), {}),
                               dir.WriteSized(QStringLiteral("odd.dat"), 3637 * 2 + 5),
                               dir.WriteSized(QStringLiteral("big.dat"), 3637LL * 32770),
                               dir.Path(QStringLiteral("missing.dat")), dir.Folder()};
    // Each refused read must leave the file closed and the whole earlier exam in place, header
    // record included.
    for (const QString& path : refused) {
        g.gExamFile = path;
        EXPECT_FALSE(store::ReadWholeExam(g).ok()) << path.toStdString();
        EXPECT_FALSE(g.gFileNum.IsOpen());
        EXPECT_EQ(g.gExamName, QStringLiteral("First"));
        EXPECT_EQ(g.gHeaderRec, firstHeader);
        EXPECT_EQ(g.gLastQ, 1);
        ASSERT_EQ(g.gQuestions.size(), 2u);
        EXPECT_EQ(g.gQuestions[1].Trimmed(ExamField::QText), QStringLiteral("q2"));
    }
}

// The properties window reads the header of a new exam before the file exists.
TEST(ExamStore, HeaderRecordOfMissingFileIsBlankAndCreatesNothing) {
    TempDir dir;
    GlobalData g;
    Fresh(g, dir.Path(QStringLiteral("new.dat")));
    g.gExamName = QStringLiteral("kept");
    ExamRecord header = Header(QStringLiteral("x"));
    // A missing file reads as success with a blank header.
    ASSERT_TRUE(store::ReadHeaderRecord(g, header).ok());
    EXPECT_EQ(header, ExamRecord::Blank());
    EXPECT_FALSE(QFile::exists(g.gExamFile));
    // Only the record passed in changes; gExamName stays as set.
    EXPECT_EQ(g.gExamName, QStringLiteral("kept"));

    g.gExamFile = dir.WriteExam(QStringLiteral("e.dat"), Header(QStringLiteral("Nets")), {});
    ASSERT_TRUE(store::ReadHeaderRecord(g, header).ok());
    EXPECT_EQ(header.Trimmed(header::kName), QStringLiteral("Nets"));
    EXPECT_EQ(g.gExamName, QStringLiteral("kept"));

    g.gExamFile = dir.Folder();
    // On failure the record passed in keeps its last value.
    const store::Status s = store::ReadHeaderRecord(g, header);
    EXPECT_EQ(s.code, store::Status::IoError);
    EXPECT_EQ(header.Trimmed(header::kName), QStringLiteral("Nets"));
}

// Fields never written hold zero bytes; the summary shows them as empty.
TEST(ExamStore, SummaryShowsZeroFilledFieldsAsEmpty) {
    GlobalData g;
    store::SetHeaderStrings(g, ExamRecord());
    const store::Summary s = store::MakeSummary(g);
    EXPECT_EQ(s.name, QStringLiteral("Exam: "));
    // Labels stay while values are empty, hence the two spaces in the time text.
    EXPECT_EQ(s.timeLimit, QStringLiteral("Time:  mins"));
    // An empty pass shows like an invalid one, the label alone.
    EXPECT_EQ(s.pass, QStringLiteral("Pass:"));
    EXPECT_EQ(s.numQuestionsBox, QString());
    EXPECT_EQ(s.description, QString());
}

}  // namespace
