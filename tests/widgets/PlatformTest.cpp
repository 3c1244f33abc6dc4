// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>

#include "ui/QtPlatform.h"

namespace {

TEST(Platform, ExamFilterBecomesTheDialogsFilter) {
    EXPECT_EQ(toQtFilter(kExamFileFilter), QStringLiteral("Data Files (*.dat);;All Files (*.*)"));
    EXPECT_EQ(toQtFilter(QStringLiteral("Pictures|*.png;*.gif")),
              QStringLiteral("Pictures (*.png *.gif)"));
}

// The dialog names the chosen filter as Qt shows it; the program reads back
// the description it gave, also where Qt's entry adds the pattern.
TEST(Platform, TheChosenFilterIsToldByItsDescription) {
    const QString filter =
        QStringLiteral("GIFT (*.gift *.txt)|*.gift;*.txt|Aiken (*.txt)|*.txt|Pictures|*.png");
    EXPECT_EQ(filterDescription(filter, QStringLiteral("Aiken (*.txt)")),
              QStringLiteral("Aiken (*.txt)"));
    EXPECT_EQ(filterDescription(filter, QStringLiteral("GIFT (*.gift *.txt)")),
              QStringLiteral("GIFT (*.gift *.txt)"));
    EXPECT_EQ(filterDescription(filter, QStringLiteral("Pictures (*.png)")),
              QStringLiteral("Pictures"));
    EXPECT_EQ(filterDescription(filter, QStringLiteral("Other (*.x)")), QString());
}

// The manual's path is the program's folder joined to "/help/help.htm" as it
// is; in the root folder that makes a double separator.
TEST(Platform, ShellOpensPathsAsFilesAndAddressesAsTheyAre) {
    EXPECT_EQ(shellUrl(QStringLiteral("/opt/quandrel/help/help.htm")).toString(),
              QStringLiteral("file:///opt/quandrel/help/help.htm"));
    EXPECT_EQ(shellUrl(QStringLiteral("//help/help.htm")).toString(),
              QStringLiteral("file:///help/help.htm"));
    EXPECT_EQ(shellUrl(QStringLiteral("/opt/my exams/help/help.htm")).toLocalFile(),
              QStringLiteral("/opt/my exams/help/help.htm"));
    EXPECT_EQ(shellUrl(QStringLiteral("https://quandrel.example/")).toString(),
              QStringLiteral("https://quandrel.example/"));
}

// A history record keeps 12 characters of the time: the system's long time
// without the zone that Qt's long format ends with.
TEST(Platform, TimeTextHasNoZoneAndFitsTheHistoryField) {
    QtPlatform platform;
    const QString zone = QDateTime::currentDateTime().timeZoneAbbreviation();
    const QString time = platform.timeText();
    EXPECT_FALSE(time.isEmpty());
    EXPECT_LE(time.size(), 12) << time.toStdString();
    ASSERT_FALSE(zone.isEmpty());
    EXPECT_FALSE(time.contains(zone)) << time.toStdString();
}

}  // namespace
