// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File > Topics... on an exam of 32768 questions in 1000 topics: from the menu
// item to the window on screen with its tree filled. Target: within 100 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>

#include "BenchSupport.h"
#include "OrdinaryExam.h"
#include "core/exam/Exam.h"
#include "core/exam/TopicPath.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/TopicsWindow.h"
#include "ui/MainWindow.h"

namespace {

// Times the topics action of the main window, from its trigger until the topics window is visible
// with its tree filled, on an exam of 32768 questions over 1000 topics. LoadedExam writes the exam
// file and its topics file into a temporary folder once, loads them through a MainWindow and finds
// the action. Each iteration triggers that action. Timing is then paused to check the tree and to
// delete the window before the next iteration.
constexpr int kQuestions = 32768;
constexpr int kTopics = 1000;

// 1000 topics of three levels under 10 and 100 parents, spread over the
// questions, as the topics benchmark has them.
exam::TopicPath TopicOf(int q) {
    // Question q gets topic q % 1000, so topics 0 to 767 hold 33 questions each and the rest hold
    // 32; t / 100 gives 10 parts and t / 10 gives 100 sections.
    const int t = q % kTopics;
    return exam::TopicPath({QStringLiteral("Part %1 of the rules").arg(t / 100),
                            QStringLiteral("Section %1, its purpose").arg(t / 10),
                            QStringLiteral("Permissible use %1").arg(t)});
}

// The exam and its topics file, loaded by a main window.
struct LoadedExam {
    LoadedExam() {
        const QString path = dir.filePath(QStringLiteral("big.dat"));
        QByteArray bytes;
        // Room for the header record and one record per question, each kSize bytes, laid end to
        // end.
        bytes.reserve(static_cast<qsizetype>(kQuestions + 1) * exam::ExamRecord::kSize);
        exam::ExamRecord header = exam::ExamRecord::blank();
        header.setField(exam::header::kName, QStringLiteral("Big"));
        bytes.append(header.bytes().data(), exam::ExamRecord::kSize);
        std::vector<memory::Key> keys;
        std::vector<exam::TopicPath> perQuestion;
        const exam::Exam ordinary = OrdinaryExam(kQuestions);
        for (int i = 0; i < kQuestions; ++i) {
            const exam::ExamRecord& q = ordinary.questions[static_cast<std::size_t>(i)];
            bytes.append(q.bytes().data(), exam::ExamRecord::kSize);
            // Keys and topics are pushed in question order, so format pairs each question's key
            // with its own topic.
            keys.push_back(memory::keyOf(q));
            perQuestion.push_back(TopicOf(i));
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("exam not written");
        file.close();
        // The topics file must be in place before tryLoadExam, since the check below needs the
        // workspace to hold a topic for every question.
        if (!topics::write(topics::topicsPathOf(path), topics::format(keys, perQuestion, {})).ok())
            throw std::runtime_error("topics not written");
        front = std::make_unique<MainWindow>(workspace, platform);
        if (!front->tryLoadExam(path, QStringLiteral("big.dat")))
            throw std::runtime_error("exam not loaded");
        menuItem = front->findChild<QAction*>(QStringLiteral("topicsAction"));
        if (!menuItem || workspace.topics().size() != kQuestions)
            throw std::runtime_error("no topics");
    }

    // Members are destroyed in reverse order, so the window goes first, and the workspace, the
    // platform and the temporary folder outlive it.
    QTemporaryDir dir;
    QuietPlatform platform;
    workspace::ExamWorkspace workspace;
    std::unique_ptr<MainWindow> front;
    QAction* menuItem = nullptr;
};

void BM_OpenTopicsWindow(benchmark::State& state) {
    LoadedExam exam;
    // Part 0 covers topics 0 to 99, each with 33 questions, so this comes to 3300; it is counted
    // before timing starts.
    int firstPart = 0;  // the questions under the first part
    for (int q = 0; q < kQuestions; ++q)
        firstPart += TopicOf(q).levels()[0] == TopicOf(0).levels()[0];
    for (auto _ : state) {
        exam.menuItem->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        auto* window = exam.front->findChild<TopicsWindow*>();
        const auto* tree = window ? window->findChild<QTreeWidget*>() : nullptr;
        // 10 parts, each with 10 sections of 10 topics.
        if (!tree || tree->topLevelItemCount() != 10 ||
            tree->topLevelItem(0)->text(TopicsWindow::QuestionsColumn) !=
                QString::number(firstPart) ||
            !window->isVisible()) {
            state.SkipWithError("tree not filled");
        }
        // With the window deleted, the next findChild can only find the window that the next
        // trigger opens.
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTopicsWindow)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
