// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <vector>

#include "core/exam/TopicPath.h"

namespace fixtures {

// Topics for `count` questions, in a pattern that repeats: questions with
// none between topics, a topic and one under it, a topic that comes back
// after others, and levels holding what the formats reserve or quote.
inline std::vector<exam::TopicPath> Topics(std::size_t count) {
    using exam::TopicPath;
    const std::vector<TopicPath> pattern = {
        TopicPath(),
        TopicPath({"Biology"}),
        TopicPath({"Biology", "Cells"}),
        TopicPath({"Input/Output", "Disks {x} ~=#: a, b; \"c\""}),
        TopicPath({"Biology"}),
        TopicPath(),
        TopicPath({"top", "$course$"}),
        TopicPath({"<b>not bold</b> & &amp;", QStringLiteral("caf\u00e9 \u20ac"), "3/4"}),
    };
    std::vector<TopicPath> topics;
    for (std::size_t i = 0; i < count; ++i) topics.push_back(pattern[i % pattern.size()]);
    return topics;
}

}  // namespace fixtures
