// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MemoryWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "core/exam/Translations.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

// Fixed-size, application-modal dialog. The constructor reads nothing from the memory; load fills
// the weights line. It listens to the shared fit worker, so results both of the student's own
// requests and of automatic fits reach showTaskDone.
MemoryWindow::MemoryWindow(workspace::FitWorker& fits, QString memoryPath, Platform& platform,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      fits_(fits),
      memoryPath_(std::move(memoryPath)),
      platform_(platform) {
    setObjectName(QStringLiteral("MemoryWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Memory"));
    // The window is 7200 by 2370 twips. Each table row gives left, top, width and height in twips:
    // the three buttons sit 120 apart from 240 to 6960, leaving 240 at each side.
    twips::fixSize(this, 7200, 2370);
    setFont(twips::arialBold());
    controls::make(
        this, "MemoryWindow",
        {
            {&weightsLabel, "weightsLabel", nullptr, nullptr, 240, 240, 6720, 495},
            {&statusLabel, "statusLabel", nullptr, nullptr, 240, 855, 6720, 495},
            {&fitButton, "fitButton", QT_TRANSLATE_NOOP("MemoryWindow", "&Fit now"),
             QT_TRANSLATE_NOOP("MemoryWindow",
                               "Fit the weights to your answers, and keep them if they forecast "
                               "better"),
             240, 1650, 2055, 375},
            {&defaultsButton, "defaultsButton",
             QT_TRANSLATE_NOOP("MemoryWindow", "&Use default weights"),
             QT_TRANSLATE_NOOP("MemoryWindow",
                               "Put the default weights back, and stop fitting them on its own"),
             2415, 1650, 3015, 375},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("MemoryWindow", "Close"), nullptr, 5550,
             1650, 1410, 375},
        });
    // Plain text keeps store messages from being read as markup. Wrapping and top alignment let a
    // long line take two rows of its 495-twip label.
    for (QLabel* label : {weightsLabel, statusLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The window font is bold; the status line alone is plain.
    statusLabel->setFont(twips::arial());
    // Enter closes the window.
    closeButton->setDefault(true);
    connect(fitButton, &QPushButton::clicked, this, &MemoryWindow::fitNow);
    connect(defaultsButton, &QPushButton::clicked, this, &MemoryWindow::useDefaultWeights);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&fits_, &workspace::FitWorker::taskDone, this, &MemoryWindow::showTaskDone);
    a11y::prepareWindow(this);
}

// There are three cases: no fit, which names the defaults as automatic or chosen; a fit without
// both log losses, which gives the answer count and day; and a full fit, which adds the losses
// after and before to two decimals. For example, after 0.41 and before 0.45 reads "log loss 0.41,
// before 0.45".
QString MemoryWindow::weightsLine(const std::optional<memory::FittedWeights>& fitted,
                                  const memory::FitSchedule& schedule) {
    if (!fitted) {
        return schedule.isAutomatic
                   ? tr("Default weights: not yet fitted to your answers")
                   : tr("Default weights, as you chose: fitted again when you press Fit now");
    }
    const QLocale numbers = exam::numberLocale();
    // The day as the program's other dates write it: "12 Jan 2027".
    const QString day =
        QLocale().toString(QDateTime::fromMSecsSinceEpoch(fitted->fittedMs).date(),
                           QCoreApplication::translate("Forecast", "d MMM yyyy", "date format"));
    const QString answers = numbers.toString(fitted->reviews);
    if (!fitted->before || !fitted->after) {
        return tr("Fitted to %1 of your answers on %2").arg(answers, day);
    }
    return tr("Fitted to %1 of your answers on %2: log loss %3, before %4")
        .arg(answers, day, numbers.toString(fitted->after->logLoss, 'f', 2),
             numbers.toString(fitted->before->logLoss, 'f', 2));
}

QString MemoryWindow::fitLine(const memory::FitReport& report) {
    const QString reason = memory::reasonOf(report, exam::numberLocale());
    // Only an Adopted end says the new weights are in force; every other end keeps the old ones.
    if (report.end == memory::FitReport::End::Adopted) {
        return tr("The new weights are in force (%1).").arg(reason);
    }
    return tr("The weights in force stay (%1).").arg(reason);
}

// Each read runs only if the one before succeeded. The first failure clears the weights line and
// shows that failure's message.
void MemoryWindow::load() {
    std::optional<memory::FittedWeights> fitted;
    memory::FitSchedule schedule;
    memory::Store store(memoryPath_);
    exam::Status status = store.open(memory::Store::Access::ReadOnly);
    if (status.ok()) status = store.fittedWeights(fitted);
    if (status.ok()) status = memory::fitSchedule(store, schedule);
    if (!status.ok()) {
        weightsLabel->clear();
        platform_.message(this, status.message(), tr("Question Memory"), Platform::Buttons::OK);
        return;
    }
    weightsLabel->setText(weightsLine(fitted, schedule));
}

// The buttons stay disabled until showTaskDone hears how this task ended. The platform's clock is
// passed to the worker.
void MemoryWindow::fitNow() {
    showBusy(true);
    statusLabel->setText(tr("Fitting the weights to your answers..."));
    fits_.fitNow(platform_.nowMs());
}

void MemoryWindow::useDefaultWeights() {
    showBusy(true);
    statusLabel->setText(tr("Putting the default weights back..."));
    fits_.useDefaultWeights();
}

// An automatic fit leaves the busy state alone, because a request from the student may still be
// under way. A failed request clears the status line and leaves the weights line as it was; a
// successful one writes its outcome and rereads the weights.
void MemoryWindow::showTaskDone(const workspace::FitDone& done) {
    using Task = workspace::FitDone::Task;
    // The automatic fit tells its failure with the memory's next use; weights
    // it put in force are shown.
    if (done.task == Task::Automatic) {
        if (done.isWeightsChanged) load();
        return;
    }
    showBusy(false);
    if (!done.status.ok()) {
        statusLabel->clear();
        platform_.message(this, done.status.message(), tr("Question Memory"),
                          Platform::Buttons::OK);
        return;
    }
    if (done.task == Task::UseDefaults) {
        statusLabel->setText(tr("The default weights are in force."));
    } else {
        statusLabel->setText(fitLine(done.report));
    }
    load();
}

// Disables both buttons and shows a busy cursor while busy; Close stays enabled.
void MemoryWindow::showBusy(bool isBusy) {
    fitButton->setEnabled(!isBusy);
    defaultsButton->setEnabled(!isBusy);
    setCursor(isBusy ? Qt::BusyCursor : Qt::ArrowCursor);
}
