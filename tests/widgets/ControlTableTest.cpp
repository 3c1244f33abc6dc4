// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTranslator>

#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

namespace {

// A window's own kind of control, which the helper knows nothing of.
class Gauge : public QWidget {
  public:
    using QWidget::QWidget;
};

// Puts every text of one context in capitals, so a test sees what went
// through the translation and in which context.
class Capitals : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        return qstrcmp(context, "Fixture") == 0 ? QString::fromUtf8(source).toUpper() : QString();
    }
    bool isEmpty() const override { return false; }
};

struct Fixture {
    QWidget window;
    QGroupBox* frame = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* plainButton = nullptr;
    QLabel* noteLabel = nullptr;
    QListWidget* list = nullptr;
    Gauge* gauge = nullptr;

    Fixture() {
        window.setFont(twips::arial(12));
        controls::make(&window, "Fixture",
                       {
                           {&frame, "frame", QT_TRANSLATE_NOOP("Fixture", "Frame"), nullptr, 150,
                            150, 3000, 1500},
                           {&okButton, "okButton", QT_TRANSLATE_NOOP("Fixture", "&Done"),
                            QT_TRANSLATE_NOOP("Fixture", "Close it"), 150, 300, 1200, 375, &frame},
                           {&plainButton, "plainButton", "<<", nullptr, 1500, 300, 1200, 375,
                            &frame, controls::windowFont()},
                           {&noteLabel, "noteLabel", QT_TRANSLATE_NOOP("Fixture", "Note"), nullptr,
                            150, 1800, 1500, 255, nullptr, twips::arialBold(8.25)},
                           {&list, "list", nullptr, QT_TRANSLATE_NOOP("Fixture", "Lines"), 150,
                            2100, 3000, 1500},
                           {.member = &gauge, .name = "gauge"},
                       });
    }
};

TEST(ControlTable, MakesEachRowInOrderWhereAndAsItSays) {
    Fixture f;
    ASSERT_TRUE(f.frame && f.okButton && f.plainButton && f.noteLabel && f.list && f.gauge);
    // The rows' order is the stacking order, and within a frame the Tab order.
    EXPECT_EQ(f.window.children(), (QObjectList{f.frame, f.noteLabel, f.list, f.gauge}));
    EXPECT_EQ(f.frame->children(), (QObjectList{f.okButton, f.plainButton}));
    EXPECT_EQ(f.okButton->nextInFocusChain(), f.plainButton);

    EXPECT_EQ(f.okButton->objectName(), "okButton");
    EXPECT_EQ(f.okButton->text(), "&Done");
    EXPECT_EQ(f.okButton->toolTip(), "Close it");
    EXPECT_EQ(f.frame->title(), "Frame");
    EXPECT_EQ(f.plainButton->text(), "<<");
    EXPECT_EQ(f.list->toolTip(), "Lines");

    // Twips within the frame or the window; an unplaced row keeps Qt's place.
    EXPECT_EQ(f.frame->geometry(), QRect(10, 10, 200, 100));
    EXPECT_EQ(f.okButton->geometry(), QRect(10, 20, 80, 25));
    EXPECT_EQ(f.noteLabel->geometry(), QRect(10, 120, 100, 17));
    QWidget elsewhere;
    EXPECT_EQ(f.gauge->geometry(), Gauge(&elsewhere).geometry());
    EXPECT_EQ(f.gauge->objectName(), "gauge");

    // Buttons are Arial 9.75 bold unless told to take the window's font.
    EXPECT_EQ(f.okButton->font(), twips::arialBold(9.75).resolve(f.window.font()));
    EXPECT_EQ(f.plainButton->font(), f.window.font());
    EXPECT_FALSE(f.plainButton->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(f.noteLabel->font().pointSizeF(), 8.25);
    EXPECT_EQ(f.list->font(), f.window.font());
}

TEST(ControlTable, TranslatesCaptionsAndTipsInTheWindowsContext) {
    Capitals capitals;
    ASSERT_TRUE(QCoreApplication::installTranslator(&capitals));
    Fixture f;
    QCoreApplication::removeTranslator(&capitals);
    EXPECT_EQ(f.okButton->text(), "&DONE");
    EXPECT_EQ(f.okButton->toolTip(), "CLOSE IT");
    // An unmarked caption has no translation.
    EXPECT_EQ(f.plainButton->text(), "<<");
    EXPECT_EQ(f.frame->title(), "FRAME");
    EXPECT_EQ(f.noteLabel->text(), "NOTE");
    EXPECT_EQ(f.list->toolTip(), "LINES");
}

}  // namespace
