// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>
#include <tuple>

#include "Controls.h"
#include "results/ReportWindow.h"

namespace {

// A note longer than the box is wide wraps at its edge: the whole note reads
// without scrolling sideways, at the window's first size and once narrowed.
TEST(ReportWindow, LongNotesWrapInsteadOfRunningOffTheEdge) {
    QWidget opener;
    QPointer<ReportWindow> report = ReportWindow::open(&opener);
    interchange::Imported imported;
    imported.skipped = 2;
    const QString longNote =
        QStringLiteral("Skipped: the question is longer than the 1000 characters it may have, ") +
        QStringLiteral("so it would be cut; shorten it in the bank and import it again. ")
            .repeated(3);
    imported.notes = {{12, longNote}, {40, QStringLiteral("A short note.")}};
    report->load(QStringLiteral("bank.gift"), imported, false);
    auto* notes = Control<QPlainTextEdit>(*report, "notesBox");
    for (const int width : {report->width(), report->width() / 2}) {
        SCOPED_TRACE(width);
        report->resize(width, report->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(notes->horizontalScrollBar()->maximum(), 0);
        const QTextBlock first = notes->document()->firstBlock();
        EXPECT_EQ(first.text(), QStringLiteral("Line 12: ") + longNote);
        EXPECT_GT(first.layout()->lineCount(), 1);
        EXPECT_EQ(first.next().layout()->lineCount(), 1);
    }
    delete report.data();
}

// Nested topics are counted twice: those the questions are filed under, and
// with the levels above them; where the two agree, once.
TEST(ReportWindow, CountsTopicsAloneAndWithTheLevelsAboveThem) {
    QWidget opener;
    QPointer<ReportWindow> report = ReportWindow::open(&opener);
    interchange::Imported imported;
    imported.imported = 80;
    for (const auto& [topics, nodes, line] :
         {std::tuple{35, 45, "Topics found: 35, 45 with the levels above them"},
          std::tuple{3, 3, "Topics found: 3"}, std::tuple{0, 0, "Topics found: 0"}}) {
        imported.topicsFound = topics;
        imported.nodesFound = nodes;
        report->load(QStringLiteral("bank.zip"), imported, true);
        const QStringList lines = Control<QLabel>(*report, "summaryLabel")->text().split(u'\n');
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << lines.join(u'|').toStdString();
    }
    delete report.data();
}

}  // namespace
