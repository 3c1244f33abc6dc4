// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing a GIFT bank of 32768 questions into an exam, save included,
// against reading the bank and writing the exam's bytes safely; exporting
// the exam again against reading it and writing the bank's bytes.
//
//   interchange_bench [benchmark flags]
//   interchange_bench --peak-child    one import, for its peak memory
//
// The bank is written once to $TMPDIR (or /tmp) and reused.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "core/Exam.h"
#include "core/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

namespace {

constexpr int kQuestions = 32768;

QString BankPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.gift"); }
QString ExamPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.dat"); }
QString OutPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-out.gift"); }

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

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool SafeWrite(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool ImportOnce() {
    const QByteArray source = ReadAll(BankPath());
    interchange::Imported imported = interchange::Import(interchange::ReadGift(source));
    interchange::WritePictures(imported, QDir::tempPath() + u'/');
    const ExamRecord header = interchange::HeaderRecord({QStringLiteral("Bench"),
                                                         QStringLiteral("Bench"),
                                                         {},
                                                         QStringLiteral("Imported"),
                                                         QStringLiteral("70"),
                                                         QString::number(imported.imported),
                                                         QStringLiteral("60")});
    return imported.imported == kQuestions &&
           interchange::WriteExam(ExamPath(), header, imported.records).ok();
}

void BM_ImportFloor(benchmark::State& state) {
    const QByteArray exam(static_cast<qsizetype>(kQuestions + 1) * ExamRecord::kSize, ' ');
    for (auto _ : state) {
        const QByteArray source = ReadAll(BankPath());
        benchmark::DoNotOptimize(source.data());
        if (!SafeWrite(ExamPath() + QStringLiteral(".floor"), exam))
            state.SkipWithError("write failed");
    }
}

void BM_ImportGift(benchmark::State& state) {
    for (auto _ : state) {
        if (!ImportOnce()) state.SkipWithError("import failed");
    }
}

void BM_ExportFloor(benchmark::State& state) {
    const qsizetype outSize = ReadAll(BankPath()).size();
    const QByteArray out(outSize, 'x');
    for (auto _ : state) {
        const QByteArray exam = ReadAll(ExamPath());
        benchmark::DoNotOptimize(exam.data());
        QFile f(OutPath() + QStringLiteral(".floor"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size())
            state.SkipWithError("write failed");
    }
}

void BM_ExportGift(benchmark::State& state) {
    for (auto _ : state) {
        Exam exam;
        if (!store::Load(ExamPath(), exam).ok()) state.SkipWithError("read failed");
        const interchange::Exported out = interchange::WriteGift(exam.questions, {});
        if (out.written != kQuestions || !SafeWrite(OutPath(), out.bytes))
            state.SkipWithError("export failed");
    }
}

BENCHMARK(BM_ImportFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportGift)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportGift)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (QFileInfo(BankPath()).size() == 0 && !SafeWrite(BankPath(), MakeBank())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(BankPath()));
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--peak-child") == 0) return ImportOnce() ? 0 : 1;
    if (!ImportOnce()) {
        std::fprintf(stderr, "the import failed\n");
        return 1;
    }
    std::printf("bank: %s, %lld bytes; exam %lld bytes\n", qPrintable(BankPath()),
                static_cast<long long>(QFileInfo(BankPath()).size()),
                static_cast<long long>(QFileInfo(ExamPath()).size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
