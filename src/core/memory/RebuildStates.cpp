// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/RebuildStates.h"

#include <QHash>

namespace memory {

Recall rebuildStates(const std::vector<Review>& log, const Recall& starts,
                     const Scheduler& scheduler) {
    // Hashed while the log is applied: a review looks its question up in time
    // that does not grow with the memory.
    QHash<HashedKey, QuestionMemory> states;
    states.reserve(static_cast<qsizetype>(starts.size()) + static_cast<qsizetype>(log.size() / 4));
    for (const auto& [key, start] : starts) states.insert(HashedKey{key}, start);
    for (const Review& r : log) {
        QuestionMemory& m = states[HashedKey{r.key}];
        m = scheduler.apply(m, r.right, r.atMs);
    }
    Recall rebuilt;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        rebuilt.emplace(it.key().key, it.value());
    }
    return rebuilt;
}

}  // namespace memory
