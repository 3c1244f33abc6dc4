// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ExamDateWindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

ExamDateWindow::ExamDateWindow(const std::optional<QDate>& date, const QTime& time,
                               const QDate& today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ExamDateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Exam Date"));
    twips::fixSize(this, 4575, 2250);
    setFont(twips::arialBold());
    controls::make(
        this, "ExamDateWindow",
        {
            {&dateLabel, "dateLabel", QT_TRANSLATE_NOOP("ExamDateWindow", "&Date of the exam:"),
             nullptr, 240, 300, 2175, 255},
            {&dateBox, "dateBox", nullptr,
             QT_TRANSLATE_NOOP("ExamDateWindow", "The day you sit the exam"), 2520, 240, 1815, 375},
            {&timeLabel, "timeLabel", QT_TRANSLATE_NOOP("ExamDateWindow", "&Time of day:"), nullptr,
             240, 780, 2175, 255},
            {&timeBox, "timeBox", nullptr,
             QT_TRANSLATE_NOOP("ExamDateWindow", "The time the exam starts"), 2520, 720, 1815, 375},
            {&okButton, "okButton", QT_TRANSLATE_NOOP("ExamDateWindow", "OK"),
             QT_TRANSLATE_NOOP("ExamDateWindow", "Keep this date"), 240, 1530, 1215, 375},
            {&clearButton, "clearButton", QT_TRANSLATE_NOOP("ExamDateWindow", "C&lear Date"),
             QT_TRANSLATE_NOOP("ExamDateWindow", "The exam has no date"), 1680, 1530, 1215, 375},
            {&cancelButton, "cancelButton", QT_TRANSLATE_NOOP("ExamDateWindow", "Cancel"),
             QT_TRANSLATE_NOOP("ExamDateWindow", "Leave the date as it was"), 3120, 1530, 1215,
             375},
        });
    dateLabel->setBuddy(dateBox);
    dateBox->setCalendarPopup(true);
    dateBox->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateBox->setDate(date && date->isValid() ? *date : today);
    timeLabel->setBuddy(timeBox);
    timeBox->setDisplayFormat(QStringLiteral("HH:mm"));
    timeBox->setTime(time.isValid() ? time : QTime(9, 0));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ExamDateWindow::acceptDate);
    connect(clearButton, &QPushButton::clicked, this, &ExamDateWindow::clearDate);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    a11y::prepareWindow(this);
}

void ExamDateWindow::acceptDate() {
    chosen_ = dateBox->date();
    chosenTime_ = timeBox->time();
    accept();
}

void ExamDateWindow::clearDate() {
    chosen_.reset();
    accept();
}
