// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/HeaderValidation.h"

#include <QCoreApplication>
#include <limits>

#include "core/exam/FieldLimits.h"
#include "core/exam/TextRules.h"

namespace edit {

namespace {

// Empty means no characters at all; a box of blanks is not empty.
bool numberIn(const QString& s, double low, double high) {
    // Empty text is refused before isNumeric is asked, and both bounds are inclusive, so a pass of
    // "1" or "99" is accepted while "99.5" is refused.
    if (s.isEmpty() || !exam::text::isNumeric(s)) return false;
    const double v = exam::text::numericValue(s);
    return v >= low && v <= high;
}

}  // namespace

// Each rule returns at once, so only the first failure is reported: an empty name together with a
// bad pass shows only the name refusal. The version box is never checked.
std::optional<HeaderRefusal> checkHeader(const HeaderTexts& t) {
    // Name, author and description are refused only when they hold no characters at all, so a box
    // of blanks passes these three checks.
    if (t.name.isEmpty()) {
        return HeaderRefusal{
            QCoreApplication::translate("HeaderValidation", "A name is required for this exam"),
            QCoreApplication::translate("HeaderValidation", "Name Required")};
    }
    if (t.author.isEmpty()) {
        return HeaderRefusal{
            QCoreApplication::translate("HeaderValidation",
                                        "Anauthor name is required for this exam"),
            QCoreApplication::translate("HeaderValidation", "Author Name Required")};
    }
    if (t.description.isEmpty()) {
        return HeaderRefusal{
            QCoreApplication::translate("HeaderValidation",
                                        "A description is required for this exam"),
            QCoreApplication::translate("HeaderValidation", "Description Required")};
    }
    if (!numberIn(t.pass, 1, 99)) {
        return HeaderRefusal{
            QCoreApplication::translate(
                "HeaderValidation",
                "A valid pass value is required for this exam. Please enter a number from 1- 99."),
            QCoreApplication::translate("HeaderValidation", "Valid Pass Mark Required")};
    }
    // With infinity as the upper bound only the lower limit is left, so any numeric value of at
    // least 1 passes, including a fraction such as "1.5".
    if (!numberIn(t.numQuestions, 1, std::numeric_limits<double>::infinity())) {
        return HeaderRefusal{
            QCoreApplication::translate("HeaderValidation",
                                        "A valid number of questions is required for this "
                                        "exam. Please enter a valid number."),
            QCoreApplication::translate("HeaderValidation", "Number of Questions Required")};
    }
    // The minute bounds are the inclusive limits from exam::limits, not the numbers quoted in the
    // message text.
    if (!numberIn(t.timeLimit, exam::limits::kMinMinutes, exam::limits::kMaxMinutes)) {
        return HeaderRefusal{
            QCoreApplication::translate("HeaderValidation",
                                        "A valid number of minutes is required for this exam. "
                                        "Please enter a valid number. Enter 1 - 300 (5 hours)"),
            QCoreApplication::translate("HeaderValidation", "Time Limit Required")};
    }
    // No rule failed: nullopt tells the caller the header may be saved.
    return std::nullopt;
}

}  // namespace edit
