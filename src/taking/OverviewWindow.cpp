// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taking/OverviewWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "core/run/ExamRun.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

// Builds a fixed-size list window whose title bar keeps only the title, the system menu and the
// close button; it stays empty until load fills it.
OverviewWindow::OverviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("OverviewWindow"));
    // Closing deletes the window, so every Overview click builds a new one, and the exam window
    // holds it only through a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Overview"));
    twips::fixSize(this, 4200, 5400);

    controls::make(
        this, "OverviewWindow",
        {
            {&hintLabel, "hintLabel",
             QT_TRANSLATE_NOOP("OverviewWindow",
                               "Double click a question or press Enter to go to it"),
             nullptr, 120, 120, 3960, 495, nullptr, twips::arial(9.75)},
            {&overviewList, "overviewList", nullptr,
             QT_TRANSLATE_NOOP("OverviewWindow",
                               "Every question of the exam, answered or not, and flagged"),
             120, 720, 3960, 4560, nullptr, twips::arial(12)},
        });
    hintLabel->setWordWrap(true);
    // The accessible name repeats the tooltip, so a screen reader announces the list by the same
    // description.
    overviewList->setAccessibleName(overviewList->toolTip());
    // One height for every line, so a run of thousands of questions lists at once.
    overviewList->setUniformItemSizes(true);
    // The filter sees Enter and Return before the list does; see eventFilter.
    overviewList->installEventFilter(this);

    connect(overviewList, &QListWidget::itemDoubleClicked, this, &OverviewWindow::goToSelected);
    a11y::prepareWindow(this);

    centreOnScreen(this);
}

// Positions count from 1 in the text: position 2, not answered and flagged gives "3: Not answered
// Flagged", with two spaces before the flag.
QString OverviewWindow::line(qint32 position, bool answered, bool flagged) {
    QString text = QString::number(position + 1) + QStringLiteral(": ") +
                   (answered ? tr("Answered") : tr("Not answered"));
    if (flagged) text += QStringLiteral("  ") + tr("Flagged");
    return text;
}

void OverviewWindow::load(const run::ExamRun& run) {
    overviewList->clear();
    QStringList lines;
    lines.reserve(run.count());
    for (qint32 p = 0; p < run.count(); ++p) {
        // An empty given answer counts as not answered; row p holds position p, which goToSelected
        // relies on.
        lines.push_back(line(p, !run.givenAnswer(p).isEmpty(), run.isFlagged(p)));
    }
    overviewList->addItems(lines);
    // Selecting the run's position lets Enter go straight back to the current question, and
    // scrolling brings that line into view in a long list.
    overviewList->setCurrentRow(run.position());
    if (QListWidgetItem* item = overviewList->currentItem()) overviewList->scrollToItem(item);
}

void OverviewWindow::goToSelected() {
    const int row = overviewList->currentRow();
    // With no current row, -1, nothing is sent and the window stays open.
    if (row < 0) return;
    // The window closes before the jump is sent, so the exam window moves with the modal overview
    // already gone.
    close();
    emit jumpTo(row);
}

void OverviewWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes without a jump.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == overviewList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goToSelected();
            // Consuming the key keeps the list from handling it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
