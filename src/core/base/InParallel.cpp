// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/base/InParallel.h"

#include <algorithm>
#include <thread>

namespace base {

std::vector<Part> partsOf(std::size_t count, std::size_t leastPerPart) {
    // hardware_concurrency may report 0, so at least one core is counted.
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    // Example: a count of 2000 with 512 at least per part gives 3 parts on four or more cores:
    // [0,666), [666,1333), [1333,2000). A count of 0 gives one empty part, and a leastPerPart of 0
    // counts as 1.
    const std::size_t n =
        std::clamp<std::size_t>(count / std::max<std::size_t>(leastPerPart, 1), 1, cores);
    std::vector<Part> parts;
    for (std::size_t p = 0; p < n; ++p) parts.push_back({count * p / n, count * (p + 1) / n});
    return parts;
}

// Zero parts run nothing. `work` runs on several threads at once, so it must not share writable
// state between parts; all threads are joined before the return.
void inParallel(std::size_t parts, const std::function<void(std::size_t)>& work) {
    std::vector<std::thread> others;
    for (std::size_t p = 1; p < parts; ++p) others.emplace_back(work, p);
    if (parts > 0) work(0);
    for (std::thread& t : others) t.join();
}

}  // namespace base
