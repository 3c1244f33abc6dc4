// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/BlueprintRun.h"

#include <unordered_map>

#include "core/exam/Exam.h"

namespace topics {

// Each part is drawn only from its own questions, so no part gives more than its Per run or takes
// questions from another; the second draw over the joined list then mixes them across the parts.
std::vector<qint32> drawParts(const std::vector<Part>& parts, run::DrawGenerator& generator) {
    std::vector<qint32> drawn;
    for (const Part& p : parts) {
        const std::vector<qint32> picked = run::drawFromPool(p.perRun - 1, p.questions, generator);
        drawn.insert(drawn.end(), picked.begin(), picked.end());
    }
    // Drawn part by part, the questions would be asked in the parts' order.
    const auto count = static_cast<qint32>(drawn.size());
    return run::drawFromPool(count - 1, std::move(drawn), generator);
}

std::vector<run::scoring::AtLeast> atLeastOf(const std::vector<Part>& parts) {
    std::vector<run::scoring::AtLeast> atLeast;
    for (const Part& p : parts) {
        if (p.atLeast) atLeast.push_back({p.node, *p.atLeast, p.questions});
    }
    return atLeast;
}

// Example: parts A {1, 2} and B {3}, each with a Per run of 1. Order {2, 3} counts [1, 1] and is a
// draw. Order {1, 2, 3} gives A two and fails. Order {2, 2} fails at the second 2, which is no
// longer in the map.
bool isDrawOf(const std::vector<Part>& parts, const std::vector<qint32>& order) {
    // Parts never share a question.
    std::unordered_map<qint32, std::size_t> partOf;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // emplace keeps the first part for a question listed twice, so such a question counts for
        // the earlier part.
        for (const qint32 q : parts[i].questions) partOf.emplace(q, i);
    }
    std::vector<qint32> drawn(parts.size(), 0);
    for (const qint32 q : order) {
        const auto found = partOf.find(q);
        if (found == partOf.end()) return false;
        ++drawn[found->second];
        // Taken out, so that a question asked twice is found in none.
        partOf.erase(found);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (drawn[i] != parts[i].perRun) return false;
    }
    return true;
}

// fromDraw is given the parts' total as the question count, but the draw ignores the count it is
// passed and draws by the parts. The At least rules are set on the run after it is drawn.
run::ExamRun blueprintRun(const exam::Exam& exam, const std::vector<Part>& parts,
                          const QString& minutesText, run::DrawGenerator& generator,
                          quint64 clockSeed) {
    run::ExamRun r = run::ExamRun::fromDraw(
        exam, QString::number(questionsPerRun(parts)), minutesText, generator, clockSeed,
        [&parts](qint32, run::DrawGenerator& g) { return drawParts(parts, g); });
    r.judgeBy(atLeastOf(parts));
    return r;
}

}  // namespace topics
