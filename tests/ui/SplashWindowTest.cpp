// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Controls.h"
#include "Events.h"
#include "ui/SplashWindow.h"

namespace {

// A splash over a hidden stand-in for the main window, as at program start.
struct SplashFixture : ::testing::Test {
    // The widget is never shown, so any visibility the tests see comes from the splash handing
    // over to it.
    QWidget mainWindow;
    // The QPointer becomes null once the splash deletes itself, so TearDown's delete does nothing
    // in that case.
    QPointer<SplashWindow> splash = new SplashWindow(&mainWindow);

    // Loading fills the splash and starts its timer.
    void SetUp() override { splash->load(); }
    void TearDown() override { delete splash.data(); }
};

TEST_F(SplashFixture, StartsWithItsTimerRunningAndTheMainWindowHidden) {
    // The timer is looked up by object name; two seconds is the hand-over delay.
    const QTimer* timer = Control<QTimer>(splash, "handOverTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(Control<QLabel>(splash, "productNameLabel")->text(), "Quandrel");
    EXPECT_EQ(Control<QLabel>(splash, "projectLabel")->text(), "The Quandrel Project");
    EXPECT_EQ(Control<QLabel>(splash, "versionLabel")->text(), "Version 1.0");
    // The picture has to be loaded, not only its label created.
    EXPECT_FALSE(Control<QLabel>(splash, "pictureLabel")->pixmap().isNull());
}

// A name for the failure trace and the action that closes one splash.
struct Closer {
    const char* name;
    std::function<void(SplashWindow&)> act;
};

// Each way out shows the main window, closes the splash and stops its timer
// for good, so no late tick can bring the main window back.
TEST_F(SplashFixture, EveryWayOutShowsTheMainWindowAndEndsTheSplash) {
    // A tick is simulated by calling the slot directly, with no wait for the interval. The other
    // ways go through real input events.
    const Closer closers[] = {
        {"timer tick", [](SplashWindow& s) { s.onTimeout(); }},
        {"key press", [](SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Q); }},
        {"Enter", [](SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Return); }},
        {"frame click",
         [](SplashWindow& s) {
             // The click at (5, 5) lands on the group box frame itself, not on a label inside it.
             QTest::mouseClick(Control<QGroupBox>(s, "panelGroup"), Qt::LeftButton, {},
                               QPoint(5, 5));
         }},
        {"picture click",
         [](SplashWindow& s) {
             QTest::mouseClick(Control<QLabel>(s, "pictureLabel"), Qt::LeftButton);
         }},
    };
    // Every way out needs its own main widget and splash, because a closed splash deletes itself.
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.name);
        QWidget main;
        QPointer<SplashWindow> s = new SplashWindow(&main);
        s->load();
        QTimer* timer = Control<QTimer>(s, "handOverTimer");
        c.act(*s);
        EXPECT_TRUE(main.isVisible());
        // Right after closing, the splash is still alive, only hidden; its deletion is deferred
        // until events are flushed.
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->isVisible());
        // A stopped timer is what keeps a late tick from showing the main window again after it
        // was closed.
        EXPECT_FALSE(timer->isActive());
        FlushDeletes();
        EXPECT_TRUE(s.isNull());
    }
}

TEST_F(SplashFixture, KeysWithoutACharacterAndClicksOnLabelsDoNothing) {
    // Shift and F5 produce no character, so neither of them closes the splash.
    QTest::keyClick(splash, Qt::Key_Shift);
    QTest::keyClick(splash, Qt::Key_F5);
    for (const char* name :
         {"productNameLabel", "projectLabel", "versionLabel", "taglineLabel", "hintLabel"}) {
        SCOPED_TRACE(name);
        // Clicks on the text labels do not count as a way out, unlike a click on the picture or
        // the frame.
        QTest::mouseClick(Control<QLabel>(splash, name), Qt::LeftButton);
    }
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(Control<QTimer>(splash, "handOverTimer")->isActive());
}

}  // namespace
