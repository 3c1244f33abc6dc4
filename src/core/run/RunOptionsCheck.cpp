// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/RunOptionsCheck.h"

#include "core/exam/FieldLimits.h"
#include "core/exam/TextRules.h"

namespace run {

RunRefusal checkRunOptions(const QString& examName, qint32 lastQ, const QString& numberText,
                           const QString& timeText) {
    // Checks run in RunRefusal's order and the first failure is returned: an empty exam name is
    // reported even when the boxes are bad too.
    if (examName.isEmpty()) return RunRefusal::NoExam;
    const double n = exam::text::numericValue(exam::text::trimRight(numberText));
    // With lastQ 9, 10 passes and 10.5 is refused; 0.5 is refused by n < 1.
    if (n < 1 || n > lastQ + 1.0 || exam::text::roundHalfEven(n) > kMaxRunQuestions) {
        return RunRefusal::BadNumber;
    }
    const double t = exam::text::numericValue(exam::text::trimRight(timeText));
    if (t < exam::limits::kMinMinutes || t > exam::limits::kMaxMinutes) return RunRefusal::BadTime;
    // This comes after the boxes: with lastQ 0 a number of 1 passes its check and is then refused
    // here.
    if (lastQ < 1) return RunRefusal::NoQuestions;
    return RunRefusal::None;
}

}  // namespace run
