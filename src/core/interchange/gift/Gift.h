// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/interchange/bank/Bank.h"

// GIFT, the text format of Moodle's question banks: its reader and writer.
namespace interchange::gift {

// Each accepts UTF-8 with or without a byte order mark and any line ends;
// malformed input gives notes, never a failure. `examDir` is the exam's
// folder with its trailing separator, where the questions' pictures are
// looked for. `topics` holds each question's topic (Topics.h: topicAt); a
// $CATEGORY: line sets the topic of the questions after it.
bank::Parsed read(const QByteArray& source);
bank::Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
                     const std::vector<exam::TopicPath>& topics = {});

}  // namespace interchange::gift
