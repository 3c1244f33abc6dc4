// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "Records.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/BankFiles.h"

using namespace interchange;

namespace {

// A GIFT question whose answers are in braces; both constants import as one question each, with
// the text the checks expect.
const QByteArray kGift = "Which is blue?{=The sky ~Grass ####Light scatters.}\n";
// An Aiken question with two lettered choices and an ANSWER line.
const QByteArray kAiken = "Pick B\nA) one\nB) two\nANSWER: B\n";

// The three sources fail in different ways: a missing file, a folder, and, where it exists,
// /proc/self/mem. Even with GIFT named, each must give IoError naming the source, a reason, no
// format and no records.
TEST(BankFiles, ASourceThatCannotBeReadImportsNothingAndSaysWhy) {
    TempDir dir;
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("folder.gift"));
    QStringList sources = {dir.Path("absent.gift"), dir.Path("folder.gift")};
    // Opens, but fails at the first read.
    if (QFileInfo::exists("/proc/self/mem")) sources << QStringLiteral("/proc/self/mem");
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const BankImport read = readBank(source, {.named = Format::Gift});
        EXPECT_EQ(read.status.code, exam::Status::IoError);
        EXPECT_EQ(read.status.path, source);
        EXPECT_FALSE(read.status.reason.isEmpty());
        EXPECT_EQ(read.format, std::nullopt);
        EXPECT_TRUE(read.imported.records.empty());
    }
}

// A named format decides alone; without one the extension and content come
// before the fallback.
TEST(BankFiles, ReadBankDecidesTheFormatAndImportsWithIt) {
    struct Case {
        const char* file;
        QByteArray bytes;
        FormatChoice choice;
        std::optional<Format> format;
        int imported;
    };
    // Traced in order: content marks a .txt file as Aiken. A named Aiken beats the .gift
    // extension. Aiken content beats a CSV fallback. For the unknown .dat extension, the GIFT
    // fallback decides. With no fallback, nothing is decided, yet the status is ok, with no
    // records and no notes.
    const Case cases[] = {
        {"bank.txt", kAiken, {}, Format::Aiken, 1},
        {"bank.gift", kAiken, {.named = Format::Aiken}, Format::Aiken, 1},
        {"bank.txt", kAiken, {.fallback = Format::Csv}, Format::Aiken, 1},
        {"bank.dat", kGift, {.fallback = Format::Gift}, Format::Gift, 1},
        {"bank.dat", kGift, {}, std::nullopt, 0},
    };
    // One folder serves all cases, so bank.dat is rewritten, and the final check sees the last
    // bytes written to it, the GIFT text.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString source = dir.WriteBytes(c.file, c.bytes);
        const BankImport read = readBank(source, c.choice);
        EXPECT_TRUE(read.status.ok());
        EXPECT_EQ(read.format, c.format);
        EXPECT_EQ(read.imported.imported, c.imported);
        ASSERT_EQ(read.imported.records.size(), std::size_t(c.imported));
        if (c.imported > 0) {
            EXPECT_EQ(read.imported.records[0].trimmed(exam::ExamField::QText),
                      c.bytes == kGift ? "Which is blue?" : "Pick B");
        }
        if (!c.format) {
            EXPECT_TRUE(read.imported.notes.empty());
        }
    }
    EXPECT_EQ(dir.ReadBytes("bank.dat"), kGift) << "the source is only read";
}

// An exam file holding a multiple-choice question that names pic.png and a true-or-false question,
// loaded through exam::store::load so each export starts from a stored exam.
class ExportTo : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = dir.WriteExam(
            "exam.dat", MakeHeader({.name = "Exam", .pass = "70"}),
            {MakeQuestion({.type = "MC",
                           .text = "Pick B",
                           .key = "B",
                           .choices = {"A one", "B one"},
                           .explanation = "B it is.",
                           .picture = "pic.png"}),
             MakeQuestion({.type = "TF", .text = "Is it?", .key = "T", .explanation = "Yes."})});
        // The picture bytes are written beside the exam file, which is where the export looks for
        // them.
        dir.WriteBytes("pic.png", "picture bytes");
        ASSERT_TRUE(exam::store::load(path, exam).ok());
    }

    TempDir dir;
    exam::Exam exam;
};

TEST_F(ExportTo, ANewFileHoldsTheBankAndAnOldOneIsReplacedWhole) {
    // Aiken holds only the multiple-choice question, so 1 is written and the true-or-false one is
    // skipped. The bytes returned are exactly those in the file.
    const BankExport first = exportQuestions(exam, Format::Aiken, dir.Path("bank.txt"));
    EXPECT_TRUE(first.status.ok());
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.exported.written, 1);
    EXPECT_EQ(first.exported.skipped, 1);
    EXPECT_EQ(dir.ReadBytes("bank.txt"), first.exported.bytes);
    EXPECT_TRUE(first.exported.bytes.startsWith("Pick B\nA) A one\nB) B one\nANSWER: B\n"));

    // A longer file there keeps nothing of its own.
    dir.WriteBytes("bank.gift", QByteArray(100000, 'x'));
    const BankExport second = exportQuestions(exam, Format::Gift, dir.Path("bank.gift"));
    ASSERT_TRUE(second.written);
    EXPECT_EQ(second.exported.written, 2);
    EXPECT_EQ(dir.ReadBytes("bank.gift"), second.exported.bytes);
}

// The pictures are those beside the exam, wherever the target is.
TEST_F(ExportTo, TakesThePicturesFromTheExamsFolder) {
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("out"));
    // The target sits in the out/ subfolder, while pic.png is beside the exam.
    const BankExport xml = exportQuestions(exam, Format::MoodleXml, dir.Path("out/bank.xml"));
    ASSERT_TRUE(xml.written);
    EXPECT_TRUE(xml.exported.notes.empty());
    // The picture's bytes appear in the XML encoded in base64, and no note was made, so the
    // picture was found beside the exam.
    EXPECT_TRUE(dir.ReadBytes("out/bank.xml").contains(QByteArray("picture bytes").toBase64()));
}

TEST_F(ExportTo, ATargetThatCannotBeWrittenIsLeftAsItWas) {
    // A folder stands at the target path, so no file can be written there.
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("bank.gift"));
    const QString target = dir.Path("bank.gift");
    const BankExport out = exportQuestions(exam, Format::Gift, target);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.status.code, exam::Status::IoError);
    EXPECT_EQ(out.status.path, target);
    EXPECT_FALSE(out.status.reason.isEmpty());
    // The export is still built in memory, so its counts are given although nothing was written.
    EXPECT_EQ(out.exported.written, 2) << "the counts are still given";
    EXPECT_TRUE(QFileInfo(target).isDir());

    // A target whose folder does not exist fails, and that folder is not created.
    const BankExport nowhere = exportQuestions(exam, Format::Gift, dir.Path("no/bank.gift"));
    EXPECT_EQ(nowhere.status.code, exam::Status::IoError);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("no")));
}

// With no question the format can hold, no file is made: that is no failure.
TEST_F(ExportTo, NothingToWriteMakesNoFile) {
    // With the multiple-choice question erased, only the true-or-false question remains, which
    // Aiken cannot hold.
    exam.questions.erase(exam.questions.begin());  // only the true or false question
    const BankExport out = exportQuestions(exam, Format::Aiken, dir.Path("bank.txt"));
    EXPECT_TRUE(out.status.ok());
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.exported.skipped, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("bank.txt")));
}

}  // namespace
