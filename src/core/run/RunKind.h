// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace run {

// How a run draws its questions.
enum class RunKind {
    Run,          // at random, as the run options ask
    Practice,     // the questions the memory shows weakest first
    RetakeWrong,  // every question a finished run got wrong, in a new order
};

inline constexpr std::array<RunKind, 3> kRunKinds = {RunKind::Run, RunKind::Practice,
                                                     RunKind::RetakeWrong};

// The question memory keeps a run's kind in two places, each with codes of its
// own that keep their meaning in every version: the review log as a word, a
// kept run as a number. A new kind takes new codes; a code is never reused.

// A stored code read back: the kind it names or, for a code no version of the
// program knows, the reason it is refused.
struct StoredRunKind {
    std::optional<RunKind> kind = std::nullopt;
    QString refusal = {};
};

// The review log's word: "run", "practice" or "retake".
QString logCodeOf(RunKind kind);
// The kind a review log's word names, compared exactly, case included.
StoredRunKind runKindFromLogCode(QStringView code);

// A kept run's number: 0 Run, 1 Practice, 2 Retake Wrong.
qint32 keptCodeOf(RunKind kind);
StoredRunKind runKindFromKeptCode(qint64 code);

}  // namespace run
