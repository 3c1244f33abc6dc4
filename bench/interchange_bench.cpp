// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing a GIFT bank of 32768 questions into an exam, save included,
// against reading the bank and writing the exam's bytes safely; exporting
// the exam again against reading it and writing the bank's bytes, also
// safely; importing the same questions as Moodle XML against a bare XML
// token loop over the file and the same safe write; exporting the exam as a
// QTI 2.1 and as a Canvas QTI 1.2 package against reading it and writing the
// package's bytes safely. Each is timed as interleaved pairs with its floor
// (PairedTiming.h).
//
//   interchange_bench [benchmark flags]
//   interchange_bench --peak-child    one GIFT import, for its peak memory
//
// The banks are written once to $TMPDIR (or /tmp) and reused.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstring>

#include "PairedTiming.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

namespace {

constexpr int kQuestions = 32768;

QString BankPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.gift"); }
QString ExamPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.dat"); }
QString XmlBankPath() {
    return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.xml");
}
QString OutPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-out.gift"); }
QString PackagePath(interchange::Format format) {
    return QDir::tempPath() +
           QStringLiteral("/quandrel-interchange-out-%1.zip").arg(interchange::formatName(format));
}

// Texts of about 200 characters, every type in turn.
QByteArray MakeBank() {
    const QString filler = QStringLiteral(
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris");
    QString gift;
    for (int i = 0; i < kQuestions; ++i) {
        gift += QStringLiteral("// question: %1\nQuestion %1\\: ").arg(i + 1) + filler + u'{';
        switch (i % 4) {
            case 0:
                gift += QStringLiteral("\n\t=first choice\n\t~second choice\n\t~third choice\n");
                break;
            case 1:
                gift += QStringLiteral("\n\t~%50%first\n\t~%50%second\n\t~%-100%third\n");
                break;
            case 2:
                gift += QStringLiteral("\n\t=Washington\n");
                break;
            default:
                gift += QStringLiteral("\n\tTRUE\n");
                break;
        }
        gift += QStringLiteral("\t####Because ") + filler + QStringLiteral("\n}\n\n");
    }
    return gift.toUtf8();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool SafeWrite(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool ImportOnce(interchange::Format format = interchange::Format::Gift) {
    const QByteArray source =
        readAll(format == interchange::Format::Gift ? BankPath() : XmlBankPath());
    interchange::Imported imported = interchange::importBank(interchange::read(format, source));
    interchange::writePictures(imported, QDir::tempPath() + u'/');
    const exam::ExamRecord header = interchange::headerRecord({QStringLiteral("Bench"),
                                                               QStringLiteral("Bench"),
                                                               {},
                                                               QStringLiteral("Imported"),
                                                               QStringLiteral("70"),
                                                               QString::number(imported.imported),
                                                               QStringLiteral("60")});
    return imported.imported == kQuestions &&
           interchange::writeExam(ExamPath(), header, imported.records).ok();
}

const QByteArray& ExamFloorBytes() {
    static const QByteArray exam(static_cast<qsizetype>(kQuestions + 1) * exam::ExamRecord::kSize,
                                 ' ');
    return exam;
}

// Reading the bank and writing the exam's bytes safely.
bool ImportFloor() {
    const QByteArray source = readAll(BankPath());
    benchmark::DoNotOptimize(source.data());
    return !source.isEmpty() && SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

// Reading the exam and writing the bank's bytes safely, as the export must
// (ExportQuestions replaces the target whole, synced, through a new file).
bool ExportFloor() {
    static const QByteArray out(QFileInfo(BankPath()).size(), 'x');
    const QByteArray exam = readAll(ExamPath());
    benchmark::DoNotOptimize(exam.data());
    return !exam.isEmpty() && SafeWrite(OutPath() + QStringLiteral(".floor"), out);
}

bool ExportGift() {
    exam::Exam exam;
    if (!exam::store::load(ExamPath(), exam).ok()) return false;
    const interchange::Exported out = interchange::writeGift(exam.questions, {});
    return out.written == kQuestions && SafeWrite(OutPath(), out.bytes);
}

// Reading the Moodle XML bank with nothing but the XML reader's token loop,
// and writing the exam's bytes safely.
bool XmlImportFloor() {
    const QByteArray source = readAll(XmlBankPath());
    QXmlStreamReader xml(source);
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    return !xml.hasError() && tokens > kQuestions &&
           SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

void BM_ImportGiftPairs(benchmark::State& state) {
    paired::run(
        state, [] { return ImportOnce(); }, ImportFloor);
}

void BM_ExportGiftPairs(benchmark::State& state) {
    // The exam exported is the one the GIFT import writes.
    if (!ImportOnce()) state.SkipWithError("import failed");
    paired::run(state, ExportGift, ExportFloor);
}

bool ExportPackage(interchange::Format format) {
    exam::Exam exam;
    if (!exam::store::load(ExamPath(), exam).ok()) return false;
    const interchange::Exported out =
        interchange::write(format, exam.questions, {}, QStringLiteral("Bench"));
    return out.written == kQuestions && SafeWrite(PackagePath(format), out.bytes);
}

// Reading the exam and writing as many bytes as the package holds, safely.
bool PackageFloor(interchange::Format format) {
    const QByteArray out(QFileInfo(PackagePath(format)).size(), 'x');
    const QByteArray exam = readAll(ExamPath());
    benchmark::DoNotOptimize(exam.data());
    return !exam.isEmpty() && !out.isEmpty() &&
           SafeWrite(PackagePath(format) + QStringLiteral(".floor"), out);
}

void ExportPackagePairs(benchmark::State& state, interchange::Format format) {
    if (!ImportOnce() || !ExportPackage(format)) state.SkipWithError("the first export failed");
    paired::run(
        state, [format] { return ExportPackage(format); },
        [format] { return PackageFloor(format); });
}

void BM_ExportQtiPairs(benchmark::State& state) {
    ExportPackagePairs(state, interchange::Format::Qti);
}

void BM_ExportCanvasQtiPairs(benchmark::State& state) {
    ExportPackagePairs(state, interchange::Format::CanvasQti);
}

void BM_ImportMoodleXmlPairs(benchmark::State& state) {
    paired::run(
        state, [] { return ImportOnce(interchange::Format::MoodleXml); }, XmlImportFloor);
}

BENCHMARK(BM_ImportGiftPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportGiftPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ImportMoodleXmlPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportQtiPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportCanvasQtiPairs)->Apply(paired::Pairs);

// The same questions as Moodle XML: the GIFT bank imported and written out
// by the Moodle XML writer.
bool WriteXmlBank() {
    const interchange::Imported imported =
        interchange::importBank(interchange::readGift(readAll(BankPath())));
    const interchange::Exported out = interchange::writeMoodleXml(imported.records.toVector(), {});
    return out.written == kQuestions && SafeWrite(XmlBankPath(), out.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (QFileInfo(BankPath()).size() == 0 && !SafeWrite(BankPath(), MakeBank())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(BankPath()));
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--peak-child") == 0) return ImportOnce() ? 0 : 1;
    if (QFileInfo(XmlBankPath()).size() == 0 && !WriteXmlBank()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(XmlBankPath()));
        return 1;
    }
    if (!ImportOnce()) {
        std::fprintf(stderr, "the import failed\n");
        return 1;
    }
    std::printf("bank: %s, %lld bytes; %s, %lld bytes; exam %lld bytes\n", qPrintable(BankPath()),
                static_cast<long long>(QFileInfo(BankPath()).size()), qPrintable(XmlBankPath()),
                static_cast<long long>(QFileInfo(XmlBankPath()).size()),
                static_cast<long long>(QFileInfo(ExamPath()).size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
