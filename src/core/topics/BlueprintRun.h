// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "core/run/Draw.h"
#include "core/run/ExamRun.h"
#include "core/run/Scoring.h"
#include "core/topics/Blueprint.h"

namespace exam {
struct Exam;
}

// A Run drawn by the blueprint: so many questions from under each node, and
// its At least rules beside the pass mark. Practice and Retake Wrong draw as
// they always do.
namespace topics {

// Exactly each part's Per run of its questions, at random and none twice,
// asked in a random order across the parts.
std::vector<qint32> drawParts(const std::vector<Part>& parts, run::DrawGenerator& generator);

// The At least of every part that has one, in the parts' order.
std::vector<run::scoring::AtLeast> atLeastOf(const std::vector<Part>& parts);

// Whether `order` is a draw the parts make: each part's Per run of its
// questions and nothing else, none twice. A kept run that is not was drawn
// without this blueprint.
bool isDrawOf(const std::vector<Part>& parts, const std::vector<qint32>& order);

// A Run of `exam` by `parts` (there must be some), against the time limit
// typed: the generator is mixed with the clock reading, then draws.
run::ExamRun blueprintRun(const exam::Exam& exam, const std::vector<Part>& parts,
                          const QString& minutesText, run::DrawGenerator& generator,
                          quint64 clockSeed);
run::ExamRun blueprintRun(const exam::Exam&&, const std::vector<Part>&, const QString&,
                          run::DrawGenerator&, quint64) = delete;

}  // namespace topics
