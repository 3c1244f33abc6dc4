// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The question editor on the largest exam: opening it, Add of a question at
// the end and Save. Targets: open within 0.5 s, Add within 50 ms, Save within
// twice the time of writing the file's bytes once into a new file and
// renaming it over the old one (BM_SavePairs, timed as interleaved pairs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "BenchSupport.h"
#include "PairedTiming.h"
#include "core/exam/Exam.h"
#include "editor/QuestionEditor.h"
#include "ui/MainWindow.h"

namespace {

exam::ExamRecord Question(int i) {
    exam::ExamRecord q = exam::ExamRecord::blank();
    q.setField(exam::ExamField::QType, QStringLiteral("MC"));
    q.setField(exam::ExamField::QText,
               QStringLiteral("Question %1: which of these is right?").arg(i));
    q.setField(exam::ExamField::AnswerKey, QStringLiteral("B"));
    q.setField(exam::ExamField::FillAnswer, QStringLiteral("B"));
    q.setField(exam::ExamField::ChoiceA, QStringLiteral("This one"));
    q.setField(exam::ExamField::ChoiceB, QStringLiteral("That one"));
    q.setField(exam::ExamField::ChoiceC, QStringLiteral("Neither"));
    q.setField(exam::ExamField::Explanation, QStringLiteral("Because of rule %1.").arg(i));
    return q;
}

// An exam file of `count` questions, loaded by a main window.
struct LoadedExam {
    explicit LoadedExam(int count) {
        front = std::make_unique<MainWindow>(workspace, platform);
        const QString path = dir.filePath(QStringLiteral("big.dat"));
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(count + 1) * exam::ExamRecord::kSize);
        const exam::ExamRecord header = exam::ExamRecord::blank();
        bytes.append(header.bytes().data(), exam::ExamRecord::kSize);
        for (int i = 0; i < count; ++i)
            bytes.append(Question(i).bytes().data(), exam::ExamRecord::kSize);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        fileBytes = bytes;
        if (!workspace.load(path).ok()) throw std::runtime_error("exam not loaded");
        loaded = *workspace.exam();
    }

    const exam::Exam& exam() const { return *workspace.exam(); }

    // The exam as loaded, its questions in an array of their own size.
    void Reload() { workspace.open(loaded); }

    QTemporaryDir dir;
    QuietPlatform platform;
    workspace::ExamWorkspace workspace;
    std::unique_ptr<MainWindow> front;
    exam::Exam loaded;
    QByteArray fileBytes;
};

void BM_OpenEditor(benchmark::State& state) {
    LoadedExam exam(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        exam.Reload();
        state.ResumeTiming();
        auto* editor = new QuestionEditor(exam.workspace, exam.platform, *exam.front);
        editor->load();
        editor->setWindowModality(Qt::ApplicationModal);
        editor->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const auto* count = editor->findChild<QLabel*>(QStringLiteral("countLabel"));
        if (!count || count->text() != QStringLiteral("1 of %1").arg(state.range(0))) {
            state.SkipWithError("editor not at the first question");
        }
        delete editor;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEditor)
    ->Arg(32767)
    ->Arg(32768)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Add on an exam of 32767 questions makes the 32768th, the most an exam holds.
void BM_AddAtEnd(benchmark::State& state) {
    LoadedExam exam(32767);
    for (auto _ : state) {
        // Back to 32767 questions for each round, the first one shown.
        state.PauseTiming();
        exam.Reload();
        auto* editor = new QuestionEditor(exam.workspace, exam.platform, *exam.front);
        editor->load();
        editor->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor->addQuestion();
        state.PauseTiming();
        if (exam.exam().last() != 32767 || exam.platform.notices != 0)
            state.SkipWithError("not added");
        delete editor;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddAtEnd)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first Add after opening, on a fresh editor each round.
void BM_FirstAddAfterOpen(benchmark::State& state) {
    LoadedExam exam(32767);
    for (auto _ : state) {
        state.PauseTiming();
        exam.Reload();
        auto* editor = new QuestionEditor(exam.workspace, exam.platform, *exam.front);
        editor->load();
        state.ResumeTiming();
        editor->addQuestion();
        state.PauseTiming();
        if (exam.exam().last() != 32767) state.SkipWithError("not added");
        delete editor;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstAddAfterOpen)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save(benchmark::State& state) {
    LoadedExam exam(32768);
    auto* editor = new QuestionEditor(exam.workspace, exam.platform, *exam.front);
    editor->load();
    for (auto _ : state) {
        editor->saveExam();
    }
    if (exam.platform.notices != 0) state.SkipWithError("save failed");
    if (QFile(exam.exam().file).size() != exam.fileBytes.size()) state.SkipWithError("bad size");
    state.SetBytesProcessed(state.iterations() * 32768LL * exam::ExamRecord::kSize);
    delete editor;
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the whole file's bytes written once, in place, in one call.
void BM_WriteFileOnce(benchmark::State& state) {
    LoadedExam exam(32768);
    for (auto _ : state) {
        QFile file(exam.exam().file);
        if (!file.open(QIODevice::ReadWrite)) state.SkipWithError("cannot open");
        file.write(exam.fileBytes);
        file.flush();
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * exam.fileBytes.size());
}
BENCHMARK(BM_WriteFileOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of any save that cannot tear the file: the same bytes written once
// into a new file beside the old one, synced, and renamed over it.
bool ReplaceFileOnce(const std::string& path, const QByteArray& bytes) {
    const std::string fresh = path + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    qint64 put = 0;
    while (put < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + put, static_cast<size_t>(bytes.size() - put));
        if (n <= 0) break;
        put += n;
    }
    const bool written = put == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return written && ::rename(fresh.c_str(), path.c_str()) == 0;
}

void BM_ReplaceFileOnce(benchmark::State& state) {
    LoadedExam exam(32768);
    const std::string path = exam.exam().file.toStdString();
    for (auto _ : state) {
        if (!ReplaceFileOnce(path, exam.fileBytes)) state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(state.iterations() * exam.fileBytes.size());
}
BENCHMARK(BM_ReplaceFileOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save against its floor, in pairs. The floor replaces a file of its own
// beside the exam, so that each Save still finds the exam it loaded.
void BM_SavePairs(benchmark::State& state) {
    LoadedExam exam(32768);
    auto* editor = new QuestionEditor(exam.workspace, exam.platform, *exam.front);
    editor->load();
    const std::string floorPath = exam.dir.filePath(QStringLiteral("floor.dat")).toStdString();
    paired::run(
        state,
        [&] {
            editor->saveExam();
            return exam.platform.notices == 0 &&
                   QFile(exam.exam().file).size() == exam.fileBytes.size();
        },
        [&] { return ReplaceFileOnce(floorPath, exam.fileBytes); });
    delete editor;
}
BENCHMARK(BM_SavePairs)->Apply(paired::Pairs);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
