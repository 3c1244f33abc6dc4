// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/HistoryWindow.h"

#include <QLabel>
#include <QPushButton>

#include "core/exam/Exam.h"
#include "core/history/HistoryExport.h"
#include "core/history/HistoryLines.h"
#include "core/workspace/ExamWorkspace.h"
#include "results/CsvFile.h"
#include "results/ProgressWindow.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/LineList.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

// The exam and the platform are held by reference, so both must outlive the window.
HistoryWindow::HistoryWindow(const exam::Exam& exam, Platform& platform, QWidget* parent)
    : QDialog(parent), exam_(exam), platform_(platform) {
    setObjectName(QStringLiteral("HistoryWindow"));
    // The window deletes itself when closed, so an opener's pointer to it is stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("History"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::fixSize(this, 10410, 5775);

    // The TypeWriter hint lets Qt's font matching fall back to another monospace face if Courier
    // New is missing.
    QFont fixed = twips::font(QStringLiteral("Courier New"), 9.75, true);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    controls::make(
        this, "HistoryWindow",
        {
            {&examLabel, "examLabel", QT_TRANSLATE_NOOP("HistoryWindow", "History for Exam:"),
             nullptr, 360, 240, 8655, 375, nullptr, twips::arialBold(12)},
            {&historyList, "historyList", nullptr,
             QT_TRANSLATE_NOOP("HistoryWindow", "The history results for this exam"), 360, 840,
             9855, 4140, nullptr, fixed},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("HistoryWindow", "Close"),
             QT_TRANSLATE_NOOP("HistoryWindow", "Close this window"), 8520, 5160, 1815, 495},
            // Left of Close, on the row below the list.
            {&progressButton, "progressButton", QT_TRANSLATE_NOOP("HistoryWindow", "&Progress"),
             QT_TRANSLATE_NOOP("HistoryWindow", "Show a chart of the scores"), 4560, 5160, 1815,
             495},
            {&exportButton, "exportButton", QT_TRANSLATE_NOOP("HistoryWindow", "&Export..."),
             QT_TRANSLATE_NOOP("HistoryWindow", "Save the history as a CSV file"), 6540, 5160, 1815,
             495},
        });
    // The list's tooltip doubles as its accessible name, so a screen reader speaks the same text.
    historyList->setAccessibleName(historyList->toolTip());
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Progress and Export both work on records_ as load left it; before load it is empty.
    connect(progressButton, &QPushButton::clicked, this, &HistoryWindow::showProgress);
    connect(exportButton, &QPushButton::clicked, this, &HistoryWindow::exportHistory);
    a11y::prepareWindow(this);
}

void HistoryWindow::load() {
    const exam::ExamHeader header = exam_.header();
    examLabel->setText(tr("History for Exam: ") + header.name);

    // An alias for the member: readHistory fills records_ directly.
    std::vector<history::HistoryRecord>& records = records_;
    // The read refuses a history there is no memory for; the lines take none
    // of their own, as the list builds each one only when it is shown.
    const exam::Status status = workspace::ExamWorkspace::readHistory(exam_, records);
    // A failed read only shows its message; the list below is still set from whatever records_
    // holds.
    if (!status.ok()) {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
    // The list asks for each row's text only when it shows that row. The lambda reads records_ by
    // index, so records_ must not change while the list still holds this count.
    historyList->setLines(static_cast<int>(records.size()), [this](int row) {
        return history::historyLine(records_[static_cast<std::size_t>(row)]);
    });
}

void HistoryWindow::showProgress() {
    // The chart is a child of this window and deletes itself on close. load takes the records by
    // value, so the chart keeps its own copy.
    auto* chart = new ProgressWindow(this);
    chart->load(exam_.header(), records_);
    // Application-modal: the history and the other windows cannot be used until the chart closes.
    chart->setWindowModality(Qt::ApplicationModal);
    chart->show();
}

void HistoryWindow::exportHistory() {
    // No path means the user cancelled or chose not to replace an existing file; nothing is
    // written.
    const std::optional<QString> path = chooseCsvFile(platform_, this);
    if (!path) return;
    // A failed write is only reported; the records and the list stay as they were.
    const exam::Status status = history::exportCsv(*path, records_);
    if (!status.ok()) {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
}
