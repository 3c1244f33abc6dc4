// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "core/memory/Fsrs.h"
#include "core/memory/MemoryStore.h"

// The review log is the truth of the memory: every question's state is what
// its reviews make of it, one after another, under the scheduler's weights and
// calendar. With the weights the memory was recorded with, the states rebuilt
// are the stored ones, bit for bit; with others (fitted to the student), they
// are what the memory would hold had those been the weights all along.
namespace memory {

// The state of every question the log reviews or `starts` holds: from its
// start (Store::reviewLog; a question remembered before the log was kept) or
// from nothing, each of its reviews applied in the log's order.
Recall rebuildStates(const std::vector<Review>& log, const Recall& starts,
                     const Scheduler& scheduler);

}  // namespace memory
