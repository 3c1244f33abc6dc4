// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Controls.h"
#include "Events.h"
#include "Language.h"
#include "ScriptedPlatform.h"
#include "ui/AboutWindow.h"

namespace {

// The address ends in a slash, which the link test expects to be dropped from the shown text.
const QString kAddress = QStringLiteral("https://www.example.org/quandrel/");

TEST(AboutWindow, ShowsTheProgramsCaptions) {
    ScriptedPlatform platform;
    AboutWindow about(platform, nullptr, kAddress);
    EXPECT_EQ(about.windowTitle(), "Quandrel 1.0");
    EXPECT_EQ(Control<QLabel>(about, "titleLabel")->text(), "Quandrel");
    EXPECT_EQ(Control<QLabel>(about, "versionLabel")->text(), "1.0");
    EXPECT_EQ(Control<QLabel>(about, "descriptionLabel")->text(),
              "Quandrel is the program engine of the Quandrel Project. Use this program to create "
              "and run your own practice exams on any subject. Visit the Quandrel Project website "
              "to download exams by other users, or to submit your own exam to share with others.");
    const QPushButton* ok = Control<QPushButton>(about, "okButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->toolTip(), "Close this window");
    EXPECT_EQ(Control<QLabel>(about, "websiteLabel")->toolTip(), "Click here to visit the website");
    // Both the icon label and the window icon must carry an image.
    EXPECT_FALSE(Control<QLabel>(about, "iconLabel")->pixmap().isNull());
    EXPECT_FALSE(about.windowIcon().isNull());
}

// The framed box says on what terms the program is shared, whole within its
// frame in either language.
TEST(AboutWindow, TheFramedBoxTellsTheLicenceAndFitsIt) {
    // Runs once in the C locale and once in German. The expected text comes from translate, so it
    // matches whichever translation is in force.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const Language language(locale);
        ScriptedPlatform platform;
        AboutWindow about(platform, nullptr, QString());
        const QLabel* box = Control<QLabel>(about, "freewareLabel");
        EXPECT_EQ(box->text(),
                  QCoreApplication::translate(
                      "AboutWindow",
                      "Quandrel is free software under the GNU General Public License, version 3 "
                      "or later: you may share and change it. It comes with no warranty."));
        EXPECT_TRUE(box->text().contains(QStringLiteral("GNU General Public License")));
        // "Software" is only checked outside the C locale, where the German text is expected.
        if (locale != QLocale::c()) {
            EXPECT_TRUE(box->text().contains(QStringLiteral("Software")));
        }
        EXPECT_TRUE(box->wordWrap());
        // At the label's current width the wrapped text needs no more height than the label has,
        // so no line is cut off.
        EXPECT_LE(box->heightForWidth(box->width()), box->height());
    }
}

// The link shows the address without its final "/" and opens the whole address.
TEST(AboutWindow, LinkHandsTheAddressToTheShell) {
    ScriptedPlatform platform;
    AboutWindow about(platform, nullptr, kAddress);
    // After load the window is shown; the visibility checks below rely on that.
    about.load();
    QLabel* website = Control<QLabel>(about, "websiteLabel");
    EXPECT_TRUE(website->isVisible());
    EXPECT_EQ(website->text(), QStringLiteral("https://www.example.org/quandrel"));
    // The click hands the full address, slash included, to the platform, and the window stays
    // open.
    QTest::mouseClick(website, Qt::LeftButton);
    EXPECT_EQ(platform.opened, QStringList{kAddress});
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(Control<QLabel>(about, "descriptionLabel"), Qt::LeftButton);
    // Clicking the description opens nothing more; the count is still one.
    EXPECT_EQ(platform.opened.size(), 1);
}

// Without an address the label is hidden, and nothing opens; the build's own
// setting is what the window shows by default.
TEST(AboutWindow, WithoutAnAddressTheLinkIsHidden) {
    ScriptedPlatform platform;
    AboutWindow about(platform, nullptr, QString());
    about.load();
    QLabel* website = Control<QLabel>(about, "websiteLabel");
    EXPECT_FALSE(website->isVisible());
    // Even when called directly, openWebsite opens nothing without an address.
    about.openWebsite();
    EXPECT_TRUE(platform.opened.isEmpty());
    // Nor does the description send the user to a site the build names none of.
    EXPECT_EQ(Control<QLabel>(about, "descriptionLabel")->text(),
              "Quandrel is the program engine of the Quandrel Project. Use this program to create "
              "and run your own practice exams on any subject.");

    // projectAddress comes from the build's QUANDREL_WEBSITE setting. A window built without an
    // address argument uses it, so its link shows only when that setting is not empty.
    EXPECT_EQ(AboutWindow::projectAddress(), QStringLiteral(QUANDREL_WEBSITE));
    AboutWindow built(platform);
    built.load();
    EXPECT_EQ(Control<QLabel>(built, "websiteLabel")->isVisible(),
              !QStringLiteral(QUANDREL_WEBSITE).isEmpty());
}

// OK, Enter and Esc all close the window, which then deletes itself.
TEST(AboutWindow, OkEnterAndEscCloseIt) {
    // Each way is a captureless lambda held as a plain function pointer, paired with the name used
    // in the trace.
    const std::pair<const char*, void (*)(AboutWindow&)> ways[] = {
        {"OK", [](AboutWindow& a) { Control<QPushButton>(a, "okButton")->click(); }},
        {"Enter", [](AboutWindow& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Esc", [](AboutWindow& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        ScriptedPlatform platform;
        QWidget main;
        // The window is parented to main and watched by a QPointer. That pointer is still set just
        // after closing, with the window hidden, and becomes null only once FlushDeletes runs the
        // deferred deletion.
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
