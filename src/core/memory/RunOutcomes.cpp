// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/RunOutcomes.h"

namespace memory {

std::vector<Outcome> outcomesOf(const run::ExamRun& run, const run::ExamRun::Score& score,
                                const std::vector<Key>& keys,
                                const std::vector<GuessBasis>& bases) {
    std::vector<Outcome> outcomes;
    // The loop stops at the shorter of the run and its score, and skips positions without keys, so
    // this is only an upper bound.
    outcomes.reserve(score.right.size());
    // A score with fewer entries than the run has positions yields outcomes only for the positions
    // it covers.
    for (qint32 p = 0; p < run.count() && static_cast<std::size_t>(p) < score.right.size(); ++p) {
        const auto q = static_cast<std::size_t>(run.questionIndex(p));
        // A question index at or past the end of the keys has no key, so that position gives no
        // outcome.
        if (q >= keys.size()) continue;
        outcomes.push_back({keys[q], score.right[static_cast<std::size_t>(p)],
                            q < bases.size() ? std::optional(bases[q]) : std::nullopt});
    }
    return outcomes;
}

}  // namespace memory
