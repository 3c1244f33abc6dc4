// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/OverviewWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "core/ExamRun.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

// The window has only a title bar with a system menu and a close button. It is deleted when
// closed, so each overview is built anew and filled by ShowPositions.
OverviewWindow::OverviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("OverviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Overview"));
    twips::FixSize(this, 4200, 5400);

    Hintlbl = MakeLabel(this, QStringLiteral("Hintlbl"),
                        tr("Double click a question or press Enter to go to it"), QString(),
                        twips::Arial(9.75));
    Hintlbl->setWordWrap(true);
    twips::Place(Hintlbl, 120, 120, 3960, 495);

    Overviewlst = Make<QListWidget>(this, QStringLiteral("Overviewlst"));
    Overviewlst->setToolTip(tr("Every question of the exam, answered or not, and flagged"));
    Overviewlst->setAccessibleName(Overviewlst->toolTip());
    Overviewlst->setFont(twips::Arial(12));
    // One height for every line, so a run of thousands of questions lists at once.
    Overviewlst->setUniformItemSizes(true);
    // The window filters the list's keys, so Enter and Return can open a question.
    Overviewlst->installEventFilter(this);
    twips::Place(Overviewlst, 120, 720, 3960, 4560);

    connect(Overviewlst, &QListWidget::itemDoubleClicked, this,
            &OverviewWindow::Overviewlst_DblClick);
    a11y::PrepareWindow(this);

    CentreOnScreen(this);
}

// Example: position 0, answered and flagged, gives "1: Answered  Flagged", because positions count
// from one on screen.
QString OverviewWindow::Line(qint32 position, bool answered, bool flagged) {
    QString line = QString::number(position + 1) + QStringLiteral(": ") +
                   (answered ? tr("Answered") : tr("Not answered"));
    if (flagged) line += QStringLiteral("  ") + tr("Flagged");
    return line;
}

// The lines are built first and added in one call, in position order, so each list row is a run
// position. A question counts as answered when its given answer is not empty.
void OverviewWindow::ShowPositions(const ExamRun& run) {
    Overviewlst->clear();
    QStringList lines;
    lines.reserve(run.count());
    for (qint32 p = 0; p < run.count(); ++p) {
        lines.push_back(Line(p, !run.givenAnswer(p).isEmpty(), run.isFlagged(p)));
    }
    Overviewlst->addItems(lines);
    // Selects the run's current position and scrolls it into view.
    Overviewlst->setCurrentRow(run.position());
    if (QListWidgetItem* item = Overviewlst->currentItem()) Overviewlst->scrollToItem(item);
}

void OverviewWindow::Overviewlst_DblClick() {
    const int row = Overviewlst->currentRow();
    // With no current row there is nothing to jump to.
    if (row < 0) return;
    // The close comes first, but deletion on close is deferred, so the signal is still emitted to
    // the exam window.
    close();
    emit jumpTo(row);
}

void OverviewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the overview without jumping.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Overviewlst && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Overviewlst_DblClick();
            // The key is consumed, so the list does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
