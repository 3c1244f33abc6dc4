// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// A retake: a new run of the questions a finished run got wrong.
namespace run {

struct Retake {
    std::vector<qint32> pool;  // the question indices to draw from
    qint32 minutes = 1;        // the new run's time limit
};

// The question index of every position marked wrong, in run order. `right`
// holds one mark per position of `drawOrder`.
std::vector<qint32> wrongQuestions(const std::vector<qint32>& drawOrder,
                                   const std::vector<bool>& right);

// The retake keeps the run's minutes per question: timeLimit × wrong ÷
// positions, rounded up, at least 1. `timeLimit` is the run's time limit text;
// its numeric value counts.
qint32 retakeMinutes(const QString& timeLimit, qint32 wrong, qint32 positions);

}  // namespace run
