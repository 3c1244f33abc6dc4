// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/run/ExamRun.h"

namespace memory {

// What a scored run teaches the memory: one outcome per position, in run
// order, each under its question's key. `keys` are the run's exam's
// (KeysOf); a position whose question has no key is left out. `bases` (read
// with the keys) give each outcome its question's basis of the chance of a
// guess; one beyond them has none.
std::vector<Outcome> outcomesOf(const run::ExamRun& run, const run::ExamRun::Score& score,
                                const std::vector<Key>& keys,
                                const std::vector<GuessBasis>& bases = {});

}  // namespace memory
