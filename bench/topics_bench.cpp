// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading an exam's topics. Target: the topics file of 32768 questions in
// 1000 topics read from disk and matched to the questions within 20 ms. Also
// the blueprint in force of one question from each of those topics. The
// questions' keys are worked out with the exam's load for the memory already,
// so they are made once, outside the timing. Matched in place and with every
// question moved (each found through its key), and written back beside them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "core/exam/TopicPath.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/Blueprint.h"
#include "core/topics/TopicsFile.h"

namespace {

constexpr int kQuestions = 32768;
constexpr int kTopics = 1000;

// Distinct keys as digests are: evenly spread bytes.
std::vector<memory::Key> Keys() {
    std::mt19937_64 random(7);
    std::vector<memory::Key> keys(kQuestions);
    for (memory::Key& k : keys) {
        k.resize(memory::kKeySize);
        for (char& c : k) c = static_cast<char>(random());
    }
    return keys;
}

// 1000 topics of three levels under 10 and 100 parents, with names of
// ordinary length, spread over the questions.
std::vector<exam::TopicPath> Topics() {
    std::vector<exam::TopicPath> topics(kQuestions);
    for (int q = 0; q < kQuestions; ++q) {
        const int t = q % kTopics;
        topics[static_cast<std::size_t>(q)] =
            exam::TopicPath({QStringLiteral("Part %1 of the rules").arg(t / 100),
                             QStringLiteral("Section %1, its purpose").arg(t / 10),
                             QStringLiteral("Permissible use %1").arg(t)});
    }
    return topics;
}

void LoadTopics(benchmark::State& state, bool reordered) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.topics"));
    std::vector<memory::Key> keys = Keys();
    if (!topics::write(path, topics::format(keys, Topics(), {})).ok()) {
        state.SkipWithError("cannot write the topics file");
        return;
    }
    if (reordered) std::reverse(keys.begin(), keys.end());
    for (auto _ : state) {
        const topics::ReadResult read = topics::read(path);
        const topics::Matched matched = topics::match(read.file, keys);
        benchmark::DoNotOptimize(matched.perQuestion.data());
        if (matched.lost != 0) state.SkipWithError("topics were lost");
    }
}

void BM_LoadTopics(benchmark::State& state) { LoadTopics(state, false); }
void BM_LoadTopicsOfMovedQuestions(benchmark::State& state) { LoadTopics(state, true); }

void BM_SaveTopics(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.topics"));
    const std::vector<memory::Key> keys = Keys();
    const std::vector<exam::TopicPath> topics = Topics();
    for (auto _ : state) {
        if (!topics::write(path, topics::format(keys, topics, {})).ok()) {
            state.SkipWithError("cannot write the topics file");
        }
    }
}

// The blueprint in force, as each forecast asks for it: one from each of the
// 1000 topics, checked and each part's questions found.
void BM_BlueprintParts(benchmark::State& state) {
    const std::vector<exam::TopicPath> topics = Topics();
    const std::vector<topics::Rule> rules = topics::eachOfLevel(topics, 1, 3);
    for (auto _ : state) {
        const std::vector<topics::Part> parts = topics::partsOf(rules, topics);
        if (parts.size() != static_cast<std::size_t>(kTopics)) {
            state.SkipWithError("the blueprint does not stand");
        }
        benchmark::DoNotOptimize(parts.data());
    }
}

}  // namespace

BENCHMARK(BM_BlueprintParts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadTopics)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadTopicsOfMovedQuestions)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTopics)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
