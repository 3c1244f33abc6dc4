// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Controls.h"
#include "Events.h"
#include "ScriptedPlatform.h"
#include "ui/AboutWindow.h"

namespace {

TEST(AboutWindow, ShowsTheProgramsCaptions) {
    ScriptedPlatform platform;
    AboutWindow about(platform);
    EXPECT_EQ(about.windowTitle(), "Quandrel 1.0");
    EXPECT_EQ(Control<QLabel>(about, "titleLabel")->text(), "Quandrel");
    EXPECT_EQ(Control<QLabel>(about, "versionLabel")->text(), "1.0");
    EXPECT_EQ(Control<QLabel>(about, "descriptionLabel")->text(),
              "Quandrel is the program engine of the Quandrel Project. Use this program to create "
              "and run your own practice exams on any subject. Visit the Quandrel Project website "
              "to download exams by other users, or to submit your own exam to share with others.");
    EXPECT_EQ(Control<QLabel>(about, "freewareLabel")->text(), "");
    const QPushButton* ok = Control<QPushButton>(about, "okButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->toolTip(), "Close this window");
    EXPECT_EQ(Control<QLabel>(about, "websiteLabel")->toolTip(), "Click here to visit the website");
    EXPECT_FALSE(Control<QLabel>(about, "iconLabel")->pixmap().isNull());
    EXPECT_FALSE(about.windowIcon().isNull());
}

// The link shows the address without its final "/" and opens the whole address.
TEST(AboutWindow, LinkHandsTheAddressToTheShell) {
    ScriptedPlatform platform;
    AboutWindow about(platform);
    about.load();
    ASSERT_TRUE(AboutWindow::kProjectAddress.endsWith(u'/'));
    QLabel* website = Control<QLabel>(about, "websiteLabel");
    EXPECT_EQ(website->text() + u'/', AboutWindow::kProjectAddress);
    QTest::mouseClick(website, Qt::LeftButton);
    EXPECT_EQ(platform.opened, QStringList{AboutWindow::kProjectAddress});
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(Control<QLabel>(about, "descriptionLabel"), Qt::LeftButton);
    EXPECT_EQ(platform.opened.size(), 1);
}

// OK, Enter and Esc all close the window, which then deletes itself.
TEST(AboutWindow, OkEnterAndEscCloseIt) {
    const std::pair<const char*, void (*)(AboutWindow&)> ways[] = {
        {"OK", [](AboutWindow& a) { Control<QPushButton>(a, "okButton")->click(); }},
        {"Enter", [](AboutWindow& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Esc", [](AboutWindow& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        ScriptedPlatform platform;
        QWidget main;
        QPointer<AboutWindow> about = new AboutWindow(platform, &main);
        about->load();
        EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
        act(*about);
        ASSERT_TRUE(about);
        EXPECT_FALSE(about->isVisible());
        FlushDeletes();
        EXPECT_TRUE(about.isNull());
        EXPECT_TRUE(platform.opened.isEmpty());
    }
}

}  // namespace
