// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace base {

// [0, count) cut into parts, one for each core, or a single part when the
// count is too small to be worth a thread (fewer than `leastPerPart` for
// each).
struct Part {
    std::size_t from = 0;
    std::size_t to = 0;
};
std::vector<Part> partsOf(std::size_t count, std::size_t leastPerPart = 512);

// Runs work(i) for every part i at the same time: the first on the calling
// thread, each other on a thread of its own. Returns when all are done.
void inParallel(std::size_t parts, const std::function<void(std::size_t)>& work);

}  // namespace base
