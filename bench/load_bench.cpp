// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the largest exam a file may hold (32768 questions, about 119 MB)
// against reading the same bytes once from a warm cache.
//
//   load_bench [benchmark flags]   times both and prints the ratio
//   load_bench --peak              also measures the peak memory of one load,
//                                  in a fresh child process
//
// The exam file is written once to $TMPDIR (or /tmp) and reused.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/exam/ExamStore.h"

namespace {

constexpr qint64 kQuestions = exam::store::kMaxQuestions;
constexpr qint64 kFileSize = (kQuestions + 1) * exam::ExamRecord::kSize;

QString ExamPath() { return QDir::tempPath() + QStringLiteral("/quandrel-load-bench.dat"); }

// Writes the exam one record at a time, so the writer itself stays small.
void MakeExam(const QString& path) {
    if (QFileInfo(path).size() == kFileSize) return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    exam::ExamRecord header = exam::ExamRecord::blank();
    header.setField(exam::header::kName, QStringLiteral("Benchmark"));
    f.write(header.bytes().data(), exam::ExamRecord::kSize);
    for (qint64 i = 0; i < kQuestions; ++i) {
        exam::ExamRecord q = exam::ExamRecord::blank();
        q.setField(exam::ExamField::QType, QStringLiteral("MC"));
        q.setField(exam::ExamField::QText,
                   QStringLiteral("Question %1: which of these is right?").arg(i));
        q.setField(exam::ExamField::AnswerKey, QStringLiteral("B"));
        q.setField(exam::ExamField::ChoiceA, QStringLiteral("first"));
        q.setField(exam::ExamField::ChoiceB, QStringLiteral("second"));
        f.write(q.bytes().data(), exam::ExamRecord::kSize);
    }
}

// The main window's Load: the header and every question.
bool LoadOnce(exam::Exam& exam) {
    return exam::store::load(ExamPath(), exam).ok() && exam.size() == kQuestions;
}

void BM_LoadExam(benchmark::State& state) {
    exam::Exam exam;
    if (!LoadOnce(exam)) state.SkipWithError("load failed");
    for (auto _ : state) {
        // Each load starts from an empty exam, as the first load of the program does.
        exam = {};
        if (!LoadOnce(exam)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(exam.questions.data());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// The floor: the file's bytes read once into a fresh buffer, the cache warm.
void BM_RawRead(benchmark::State& state) {
    const std::string path = ExamPath().toStdString();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::unique_ptr<char[]> buffer(new char[kFileSize]);
        qint64 got = 0;
        while (got < kFileSize) {
            const ssize_t n = ::read(fd, buffer.get() + got, kFileSize - got);
            if (n <= 0) break;
            got += n;
        }
        ::close(fd);
        if (got != kFileSize) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadExam)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per load (the mean, with repetitions) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double real = 0, cpu = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            const Times t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (r.run_name.function_name == "BM_RawRead") raw = t;
            if (r.run_name.function_name == "BM_LoadExam") load = t;
        }
    }
    Times raw, load;
};

// One load in a fresh process; its peak resident memory comes back through wait4.
int PeakChild() {
    exam::Exam exam;
    return LoadOnce(exam) ? 0 : 1;
}

void MeasurePeak(const char* self) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", self, "--peak-child", static_cast<char*>(nullptr));
        _exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    const double fileMb = kFileSize / (1024.0 * 1024.0);
    std::printf("peak memory of one load: %.1f MiB (file %.1f MiB, target <= %.1f MiB) %s%s\n",
                peakMb, fileMb, fileMb + 64, peakMb <= fileMb + 64 ? "MET" : "MISSED",
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " (load failed)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--peak-child") == 0) return PeakChild();
    bool peak = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peak") == 0) {
            peak = true;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    MakeExam(ExamPath());
    std::printf("exam file: %s, %lld bytes, %lld questions\n", qPrintable(ExamPath()),
                static_cast<long long>(kFileSize), static_cast<long long>(kQuestions));
    if (peak) MeasurePeak(argv[0]);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& [raw, load] = std::pair(reporter.raw, reporter.load);
    if (raw.real > 0 && load.real > 0) {
        const double ratio = load.real / raw.real;
        std::printf(
            "load %.1f ms (cpu %.1f), raw read %.1f ms (cpu %.1f), ratio %.2f (cpu %.2f); "
            "target <= 1.50: %s\n",
            load.real, load.cpu, raw.real, raw.cpu, ratio, load.cpu / raw.cpu,
            ratio <= 1.5 ? "MET" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
