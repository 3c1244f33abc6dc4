// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/PracticeDraw.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

#include "core/exam/Exam.h"

namespace memory {
namespace {

enum Group : qint32 { kDue = 0, kUnseen = 1, kNotDue = 2 };

struct Candidate {
    qint32 group = kUnseen;
    double recall = 0.0;  // now; 0 for one never asked
    // At equal recall (reviewed this very moment) the less stable memory
    // fades first: a question just missed before one just answered right.
    double stability = 0.0;
    qint32 shuffled = 0;  // a random place, which settles every tie
    qint32 question = 0;

    bool operator<(const Candidate& o) const {
        return std::tie(group, recall, stability, shuffled) <
               std::tie(o.group, o.recall, o.stability, o.shuffled);
    }
};

}  // namespace

std::vector<qint32> drawPractice(const std::vector<std::optional<QuestionMemory>>& memory,
                                 qint32 count, qint64 nowMs, const Scheduler& scheduler,
                                 run::DrawGenerator& generator) {
    const auto size = static_cast<qint32>(memory.size());
    const bool nothingRemembered =
        std::none_of(memory.begin(), memory.end(), [](const auto& m) { return m.has_value(); });
    if (nothingRemembered) return run::drawQuestions(count - 1, size - 1, generator);
    if (count <= 0) return {};

    // A random permutation of places first, so that equal candidates come out
    // in a random order.
    std::vector<qint32> places(memory.size());
    std::iota(places.begin(), places.end(), 0);
    places = run::drawFromPool(size - 1, std::move(places), generator);

    std::vector<Candidate> candidates(memory.size());
    for (qint32 q = 0; q < size; ++q) {
        Candidate& c = candidates[static_cast<std::size_t>(q)];
        c.question = q;
        c.shuffled = places[static_cast<std::size_t>(q)];
        const std::optional<QuestionMemory>& m = memory[static_cast<std::size_t>(q)];
        if (!m || m->seen <= 0) continue;  // never asked
        c.group = isDue(*m, nowMs) ? kDue : kNotDue;
        c.recall = scheduler.recallAt(*m, nowMs);
        c.stability = m->stability;
    }
    const auto chosen = static_cast<std::size_t>(std::min(count, size));
    // Only which questions make the cut matters, not their order among
    // themselves: they are shuffled below.
    if (chosen < candidates.size()) {
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<qsizetype>(chosen),
                         candidates.end());
    }

    std::vector<qint32> order(chosen);
    for (std::size_t i = 0; i < chosen; ++i) order[i] = candidates[i].question;
    // Asked in a random order, not weakest first.
    return run::drawFromPool(static_cast<qint32>(chosen) - 1, std::move(order), generator);
}

run::ExamRun practiceRun(const exam::Exam& exam, const QString& questionsText,
                         const QString& minutesText,
                         const std::vector<std::optional<QuestionMemory>>& memoryPerQuestion,
                         qint64 nowMs, const Scheduler& scheduler, run::DrawGenerator& generator,
                         quint64 clockSeed, const std::optional<std::vector<qint32>>& among) {
    std::vector<std::optional<QuestionMemory>> memory = memoryPerQuestion;
    memory.resize(exam.questions.size());
    if (!among) {
        return run::ExamRun::fromDraw(exam, questionsText, minutesText, generator, clockSeed,
                                      [&](qint32 count, run::DrawGenerator& g) {
                                          return drawPractice(memory, count, nowMs, scheduler, g);
                                      });
    }
    // The draw sees the chosen questions alone, numbered from 0, and its
    // picks are turned back into the exam's question indices.
    std::vector<qint32> pool;
    std::vector<std::optional<QuestionMemory>> pooled;
    for (const qint32 q : *among) {
        if (q < 0 || q >= static_cast<qint32>(memory.size())) continue;
        pool.push_back(q);
        pooled.push_back(memory[static_cast<std::size_t>(q)]);
    }
    return run::ExamRun::fromDraw(
        exam, questionsText, minutesText, generator, clockSeed,
        [&](qint32 count, run::DrawGenerator& g) {
            if (pool.empty()) return std::vector<qint32>{};
            const auto asked = std::min(count, static_cast<qint32>(pool.size()));
            std::vector<qint32> picked = drawPractice(pooled, asked, nowMs, scheduler, g);
            for (qint32& i : picked) i = pool[static_cast<std::size_t>(i)];
            return picked;
        });
}

}  // namespace memory
