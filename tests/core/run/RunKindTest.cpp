// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/run/RunKind.h"

namespace {

using run::RunKind;

// The codes are those of memory files already written: each kind writes its
// own and reads it back, in both places the memory keeps it.
TEST(RunKind, EachKindHasItsStoredCodesBothWays) {
    struct Case {
        RunKind kind;
        const char* logCode;
        qint32 keptCode;
    };
    const Case cases[] = {
        {RunKind::Run, "run", 0},
        {RunKind::Practice, "practice", 1},
        {RunKind::RetakeWrong, "retake", 2},
    };
    ASSERT_EQ(std::size(cases), run::kRunKinds.size()) << "every kind has its codes here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logCode);
        EXPECT_EQ(run::logCodeOf(c.kind), QLatin1String(c.logCode));
        EXPECT_EQ(run::keptCodeOf(c.kind), c.keptCode);
        const run::StoredRunKind fromLog = run::runKindFromLogCode(QString::fromLatin1(c.logCode));
        EXPECT_EQ(fromLog.kind, c.kind);
        EXPECT_EQ(fromLog.refusal, QString());
        const run::StoredRunKind fromKept = run::runKindFromKeptCode(c.keptCode);
        EXPECT_EQ(fromKept.kind, c.kind);
        EXPECT_EQ(fromKept.refusal, QString());
    }
}

// A code no version wrote is refused with a reason, never read as a Run.
TEST(RunKind, UnknownCodesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> words[] = {
        {"Run", "the run kind \"Run\" is unknown"},
        {"run ", "the run kind \"run \" is unknown"},
        {"", "the run kind \"\" is unknown"},
        {"retake wrong", "the run kind \"retake wrong\" is unknown"},
        {"0", "the run kind \"0\" is unknown"},
    };
    for (const auto& [code, reason] : words) {
        const run::StoredRunKind read = run::runKindFromLogCode(QString::fromLatin1(code));
        EXPECT_EQ(read.kind, std::nullopt) << '"' << code << '"';
        EXPECT_EQ(read.refusal, QLatin1String(reason));
    }
    const std::pair<qint64, const char*> numbers[] = {
        {3, "the run kind \"3\" is unknown"},
        {-1, "the run kind \"-1\" is unknown"},
        {4294967296, "the run kind \"4294967296\" is unknown"},
    };
    for (const auto& [code, reason] : numbers) {
        const run::StoredRunKind read = run::runKindFromKeptCode(code);
        EXPECT_EQ(read.kind, std::nullopt) << code;
        EXPECT_EQ(read.refusal, QLatin1String(reason));
    }
}

}  // namespace
