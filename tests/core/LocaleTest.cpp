// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>

#include "core/edit/GoNumber.h"
#include "core/exam/TextRules.h"
#include "core/run/RunOptionsCheck.h"
#include "core/run/RunSetup.h"
#include "core/run/Scoring.h"

namespace {

// Runs a test under a comma-decimal locale (German), both the C library's and
// Qt's default, and puts the previous ones back afterwards.
class CommaDecimalLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        savedAll_ = std::setlocale(LC_ALL, nullptr);
        savedQt_ = QLocale();
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
            // The install script generates the locale, so in CI its absence is a fault.
            if (!qEnvironmentVariableIsEmpty("CI")) {
                FAIL() << "the de_DE.UTF-8 locale is missing; scripts/install-deps.sh generates it";
            }
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
        }
        changed_ = true;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Make sure the locale really writes a comma, or the test proves nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override {
        if (!changed_) return;
        std::setlocale(LC_ALL, savedAll_.c_str());
        QLocale::setDefault(savedQt_);
    }

  private:
    std::string savedAll_;
    QLocale savedQt_;
    bool changed_ = false;
};

TEST_F(CommaDecimalLocale, NumberRulesReadThePoint) {
    struct Case {
        const char* text;
        double value;
        bool numeric;
    };
    const Case cases[] = {
        {"66.67", 66.67, true}, {"2.5", 2.5, true},       {" 0.75 ", 0.75, true},
        {"2E-1", 0.2, true},    {"1,5", 1, false},        {".5", 0.5, true},
        {"+7.25", 7.25, true},  {"12.5abc", 12.5, false}, {"1e999", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(exam::text::numericValue(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(exam::text::isNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
    }
    EXPECT_EQ(exam::text::percentFormat(0.7), QStringLiteral("70.00%"));
}

TEST_F(CommaDecimalLocale, VerdictRunChecksAndGoReadThePoint) {
    // 2 of 3 is 66.666...%: below a mark of 66.67, at or above one of 66.66.
    EXPECT_FALSE(run::scoring::isPassing(2, 3, QStringLiteral("66.67")));
    EXPECT_TRUE(run::scoring::isPassing(2, 3, QStringLiteral("66.66")));

    EXPECT_EQ(
        run::checkRunOptions(QStringLiteral("E"), 4, QStringLiteral("5.4"), QStringLiteral("1")),
        run::RunRefusal::BadNumber);
    EXPECT_EQ(
        run::checkRunOptions(QStringLiteral("E"), 4, QStringLiteral("2"), QStringLiteral("0.5")),
        run::RunRefusal::BadTime);

    const run::RunPlan plan = run::planRun(QStringLiteral("2.6"), QStringLiteral("1.5"), 4);
    EXPECT_EQ(plan.fRecNum, 2);
    EXPECT_EQ(plan.gSecondsLeft, 90);
    EXPECT_EQ(plan.fTimeLimit, QStringLiteral("1.5"));

    const edit::GoNumber go = edit::parseGoNumber(QStringLiteral("2.6"), 4);
    EXPECT_EQ(go.kind, edit::GoNumber::Question);
    EXPECT_EQ(go.index, 2);
}

}  // namespace
