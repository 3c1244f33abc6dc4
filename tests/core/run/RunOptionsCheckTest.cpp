// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/run/RunOptionsCheck.h"

namespace {

// Each row lets an earlier check win over a later one: an empty name gives NoExam though the other
// fields pass, and "32768" with time "0" gives BadNumber, not BadTime, so the number is judged
// before the time.
TEST(RunOptionsCheck, RefusesInTheOrderOfTheChecks) {
    struct Case {
        const char* name;
        qint32 lastQ;
        // Fractions are rounded, so "32767.4" passes while "32767.5" and "10.5" are refused, and
        // "0.9" fails too.
        const char* number;
        const char* time;
        // The first refusal expected for the row, or None when every check passes.
        run::RunRefusal expected;
    };
    // An exam holds up to 32768 questions (lastQ 32767), but a run at most 32767:
    // a number that rounds to 32768 would overflow the 16-bit score.
    const Case cases[] = {
        {"", 9, "5", "10", run::RunRefusal::NoExam},
        {"E", 9, "0.9", "10", run::RunRefusal::BadNumber},
        {"E", 9, "10.5", "10", run::RunRefusal::BadNumber},
        {"E", 9, "10", "10", run::RunRefusal::None},
        {"E", 9, "abc", "10", run::RunRefusal::BadNumber},
        {"E", 9, "5", "0.5", run::RunRefusal::BadTime},
        {"E", 9, "5", "300.5", run::RunRefusal::BadTime},
        {"E", 0, "1", "10", run::RunRefusal::NoQuestions},
        {"E", 32767, "32767", "10", run::RunRefusal::None},
        {"E", 32767, "32767.4", "10", run::RunRefusal::None},
        {"E", 32767, "32767.5", "10", run::RunRefusal::BadNumber},
        {"E", 32767, "32768", "10", run::RunRefusal::BadNumber},
        {"E", 32767, "32768", "0", run::RunRefusal::BadNumber},
    };
    for (const Case& c : cases) {
        // Name, number and time go in as typed text, and the streamed row names the failing case.
        EXPECT_EQ(run::checkRunOptions(QString::fromUtf8(c.name), c.lastQ,
                                       QString::fromUtf8(c.number), QString::fromUtf8(c.time)),
                  c.expected)
            << '"' << c.name << "\" " << c.lastQ << ' ' << c.number << ' ' << c.time;
    }
}

}  // namespace
