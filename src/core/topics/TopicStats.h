// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/memory/MemoryStats.h"

namespace topics {

// What the memory knows of the questions at one topic node or under it.
struct TopicStatsRow {
    exam::TopicPath node;
    qint32 questions = 0;
    qint32 seen = 0;                                  // asked at least once
    std::optional<double> meanRecall = std::nullopt;  // 0 to 1, of those seen; none when none was
    qint32 due = 0;                                   // due now
};

// One row per node of the questions' topics, parents before their children,
// siblings by name (topicTree). `perQuestion` is indexed as the exam's
// questions; a stats row stands for question `number - 1`.
std::vector<TopicStatsRow> topicStats(const std::vector<memory::StatsRow>& rows,
                                      const std::vector<exam::TopicPath>& perQuestion);

}  // namespace topics
