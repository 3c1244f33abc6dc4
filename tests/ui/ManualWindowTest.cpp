// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"

namespace {

// A small manual: a table of contents, two chapters far apart, a picture
// beside the page, a word found twice and a link to a web site.
QByteArray SmallManual() {
    QByteArray filler;
    for (int i = 0; i < 120; ++i)
        filler += "<p>Filler paragraph " + QByteArray::number(i) + ".</p>\n";
    return "<!DOCTYPE html><html><head><title>Small manual</title></head><body>\n"
           "<h1>Small manual</h1>\n"
           "<nav><ol><li><a href=\"#first\">First</a></li>"
           "<li><a href=\"#second\">Second</a></li></ol></nav>\n"
           "<p>See <a href=\"https://www.example.org/more\">the web</a>.</p>\n"
           "<h2 id=\"first\">First chapter</h2>\n<p>A zebra stands here.</p>\n"
           "<p><img src=\"pictures/map.png\" alt=\"A map\"></p>\n" +
           filler + "<h2 id=\"second\">Second chapter</h2>\n<p>Another zebra, far below.</p>\n" +
           filler + "</body></html>\n";
}

// Where the link to `href` is drawn in the browser's viewport.
QPoint LinkAt(QTextBrowser* browser, const QString& href) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            if (f.fragment().charFormat().anchorHref() != href) continue;
            QTextCursor at(browser->document());
            at.setPosition(f.fragment().position() + 1);
            return browser->cursorRect(at).center();
        }
    }
    ADD_FAILURE() << "no link to " << href.toStdString();
    return {};
}

// The names of every anchor the browser can scroll to.
QStringList AnchorNames(const QTextDocument* document) {
    QStringList names;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) names << f.fragment().charFormat().anchorNames();
    }
    return names;
}

class ManualWindowTest : public ::testing::Test {
  protected:
    ManualWindowTest() {
        QDir().mkpath(dir.Path(QStringLiteral("help/pictures")));
        QImage map(64, 48, QImage::Format_RGB32);
        map.fill(Qt::darkGreen);
        map.save(dir.Path(QStringLiteral("help/pictures/map.png")));
        dir.WriteBytes(QStringLiteral("help/help.htm"), SmallManual());
        platform.folder = QDir::cleanPath(dir.Folder());
    }
    void TearDown() override { FlushDeletes(); }

    // The main window's F1, and the manual window it opened.
    ManualWindow* OpenManual() {
        Control<QAction>(front, "manualAction")->trigger();
        ManualWindow* manual = ChildWindow<ManualWindow>(front);
        if (manual) {
            QApplication::setActiveWindow(manual);
            QCoreApplication::processEvents();
        }
        return manual;
    }

    TempDir dir;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front{workspace, platform};
};

TEST_F(ManualWindowTest, F1OpensTheManualBesideTheProgramInAWindowOfItsOwn) {
    ManualWindow* manual = OpenManual();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_TRUE(manual->isWindow());
    EXPECT_EQ(manual->windowModality(), Qt::NonModal);
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("Small manual"));
    auto* browser = Control<QTextBrowser>(*manual, "manualBrowser");
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(dir.Path(QStringLiteral("help/help.htm"))));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Second chapter")));
    EXPECT_TRUE(platform.opened.isEmpty()) << "nothing is handed to the desktop";
    EXPECT_TRUE(platform.messages.empty());

    // It can be made larger and smaller.
    EXPECT_NE(manual->minimumSize(), manual->maximumSize());
    const QSize first = manual->size();
    manual->resize(first + QSize(200, 150));
    EXPECT_EQ(manual->size(), first + QSize(200, 150));

    // A second F1 brings the same window forward.
    EXPECT_EQ(OpenManual(), manual);
    EXPECT_EQ(front.findChildren<ManualWindow*>().size(), 1);
}

TEST_F(ManualWindowTest, AMissingManualIsReported) {
    QFile::remove(dir.Path(QStringLiteral("help/help.htm")));
    EXPECT_EQ(OpenManual(), nullptr);
    EXPECT_EQ(
        platform.MessageLines(),
        QStringList{QStringLiteral("Manual: The manual %1 cannot be found.")
                        .arg(QDir::toNativeSeparators(dir.Path(QStringLiteral("help/help.htm"))))});
}

// Chapter links scroll to their chapter, Back returns to where the reader
// was, and the manual's pictures are shown.
TEST_F(ManualWindowTest, ChapterLinksBackAndPictures) {
    ManualWindow* manual = OpenManual();
    ASSERT_NE(manual, nullptr);
    auto* browser = Control<QTextBrowser>(*manual, "manualBrowser");
    auto* back = Control<QPushButton>(*manual, "backButton");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);

    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      LinkAt(browser, QStringLiteral("#second")));
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("second"));
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    // The chapter's heading is at the top of the page.
    QTextCursor heading = browser->document()->find(QStringLiteral("Second chapter"));
    ASSERT_FALSE(heading.isNull());
    const QRect shown = browser->cursorRect(heading);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LT(shown.top(), browser->viewport()->height() / 4);
    EXPECT_TRUE(back->isEnabled());

    back->click();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(back->isEnabled());

    // The picture, from a folder beside the manual, is drawn at its size.
    const QVariant picture = browser->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/map.png")));
    ASSERT_TRUE(picture.isValid());
    const QImage image = picture.value<QImage>().isNull() ? picture.value<QPixmap>().toImage()
                                                          : picture.value<QImage>();
    EXPECT_EQ(image.size(), QSize(64, 48));
    const QTextCursor img = browser->document()->find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(browser->document()->documentLayout()->blockBoundingRect(img.block()).height(), 48);

    // A web address goes to the desktop; the page stays.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      LinkAt(browser, QStringLiteral("https://www.example.org/more")));
    EXPECT_EQ(platform.opened, QStringList{QStringLiteral("https://www.example.org/more")});
    EXPECT_EQ(browser->source().path(), dir.Path(QStringLiteral("help/help.htm")));
}

// Ctrl+F goes to the find box; Enter and F3 find the next place, round to
// the first; a text that is not there says so.
TEST_F(ManualWindowTest, FindGoesFromPlaceToPlace) {
    ManualWindow* manual = OpenManual();
    ASSERT_NE(manual, nullptr);
    auto* browser = Control<QTextBrowser>(*manual, "manualBrowser");
    auto* box = Control<QLineEdit>(*manual, "findBox");
    auto* notFound = Control<QLabel>(*manual, "notFoundLabel");
    ASSERT_TRUE(manual->isActiveWindow());

    QTest::keyClick(manual, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("zebra"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("zebra"));
    const int first = browser->textCursor().position();
    EXPECT_TRUE(manual->isVisible()) << "Enter finds; it does not close the window";

    QTest::keyClick(manual, Qt::Key_F3);
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("zebra"));
    const int second = browser->textCursor().position();
    EXPECT_GT(second, first);
    EXPECT_GT(browser->verticalScrollBar()->value(), 0) << "the place found is scrolled to";

    Control<QPushButton>(*manual, "findNextButton")->click();
    EXPECT_EQ(browser->textCursor().position(), first);
    QTest::keyClick(manual, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().position(), second);
    EXPECT_EQ(notFound->text(), QString());

    box->setText(QStringLiteral("giraffe"));
    Control<QPushButton>(*manual, "findNextButton")->click();
    EXPECT_EQ(notFound->text(), QStringLiteral("Not found"));
    EXPECT_EQ(browser->textCursor().position(), second);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(notFound->text(), QString());
}

// Every link within the real manuals leads to a place the window can scroll to.
TEST(Manual, EveryChapterLinkOfEachManualHasItsPlaceInTheWindow) {
    ScriptedPlatform platform;
    for (const char* name : {"help.htm", "help_de.htm"}) {
        SCOPED_TRACE(name);
        ManualWindow manual(platform);
        ASSERT_TRUE(manual.load(QStringLiteral(QUANDREL_BINARY_DIR "/src/help/") + name));
        auto* browser = Control<QTextBrowser>(manual, "manualBrowser");
        const QStringList anchors = AnchorNames(browser->document());
        QStringList links;
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
            for (auto f = b.begin(); !f.atEnd(); ++f) {
                const QString href = f.fragment().charFormat().anchorHref();
                if (href.startsWith(u'#')) links << href.mid(1);
            }
        }
        EXPECT_GT(links.size(), 20);
        for (const QString& link : links) EXPECT_TRUE(anchors.contains(link)) << link.toStdString();
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The window draws no <q> element, so a quoted text in the real manuals keeps
// its quotation marks only when they are typed: “…” in English, „…“ in German.
TEST(Manual, QuotedTextsShowTheirQuotationMarks) {
    ScriptedPlatform platform;
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"help.htm", "“Imported from”"},
        {"help.htm", "“No explanation was given.”"},
        {"help_de.htm", "„Importiert aus“"},
        {"help_de.htm", "„Keine Erklärung angegeben.“"},
    };
    for (const auto& c : cases) {
        ManualWindow manual(platform);
        ASSERT_TRUE(manual.load(QStringLiteral(QUANDREL_BINARY_DIR "/src/help/") + c.name));
        const QString shown =
            Control<QTextBrowser>(manual, "manualBrowser")->document()->toPlainText();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.quoted))) << c.name << ": " << c.quoted;
    }
}

}  // namespace
