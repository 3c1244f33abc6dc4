// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/exam/ExamRecord.h"

namespace exam {

// The most characters a field holds, and so the most a box lets a user type:
// anything longer would be cut when the record is written.
namespace limits {

inline constexpr int kQuestionText = placeOf(ExamField::QText).width;
inline constexpr int kExplanation = placeOf(ExamField::Explanation).width;
inline constexpr int kChoice = placeOf(ExamField::ChoiceA).width;
inline constexpr int kFillAnswer = placeOf(ExamField::FillAnswer).width;
// A picture's file name, relative to the exam's folder. The field is wider,
// but the attachment window takes no more than this.
inline constexpr int kPictureName = 25;

// An exam's time limit, in whole or part minutes, in the header and in the
// main window's time box.
inline constexpr double kMinMinutes = 1;
inline constexpr double kMaxMinutes = 300;

static_assert(kQuestionText == 1000 && kExplanation == 1000 && kChoice == 255 &&
              kFillAnswer == 100);

}  // namespace limits

}  // namespace exam
