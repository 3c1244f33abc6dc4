// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ExamDateWindow.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

namespace {

// The language's short date with the year in full, which the box shows and
// takes typed: 14.01.2027 in German, 1/14/2027 in American English.
QString dateFormat() {
    // The language's short format may write the year with two digits, as in "dd.MM.yy"; the check
    // below widens it to four.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) {
        // Each run of y becomes "yyyy", so "M/d/yy" turns into "M/d/yyyy"; a format without any y
        // is kept as it is.
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    }
    return format;
}

}  // namespace

ExamDateWindow::ExamDateWindow(const std::optional<QDate>& date, const QTime& time,
                               const QDate& today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      today_(today) {
    setObjectName(QStringLiteral("ExamDateWindow"));
    // The window deletes itself once closed, so a `finished` handler must read chosenDate() and
    // chosenTime() then, not later.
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
            {&passedLabel, "passedLabel", nullptr, nullptr, 240, 1170, 4095, 255},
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
    dateBox->setDisplayFormat(dateFormat());
    // A stored date that has already passed is still shown; checkDate() below then disables OK for
    // it.
    dateBox->setDate(date && date->isValid() ? *date : today);
    timeLabel->setBuddy(timeBox);
    timeBox->setDisplayFormat(QStringLiteral("HH:mm"));
    // An exam with no valid time of day starts the time box at 09:00.
    timeBox->setTime(time.isValid() ? time : QTime(9, 0));
    okButton->setDefault(true);
    dateBox->installEventFilter(this);
    // The date is set before this connection, so the call after it judges the starting date once.
    connect(dateBox, &QDateEdit::dateChanged, this, &ExamDateWindow::checkDate);
    checkDate();
    connect(okButton, &QPushButton::clicked, this, &ExamDateWindow::acceptDate);
    connect(clearButton, &QPushButton::clicked, this, &ExamDateWindow::clearDate);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    a11y::prepareWindow(this);
}

void ExamDateWindow::checkDate() {
    // The comparison is strict: today itself is a valid exam date.
    const bool isPassed = dateBox->date() < today_;
    passedLabel->setText(isPassed ? tr("That day has passed: choose today or a later day.")
                                  : QString());
    okButton->setEnabled(!isPassed);
}

bool ExamDateWindow::eventFilter(QObject* watched, QEvent* event) {
    // The part is selected before QDateEdit handles the key, so the digit types over the selection
    // instead of being inserted.
    if (watched == dateBox && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.front().isDigit()) selectTypedPart();
        // A separator typed where a part starts already, as after a part
        // filled, stays there rather than skipping the next part.
        if (typed.size() == 1 && typed.front().isPunct() && isAtPartStart()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ExamDateWindow::isAtPartStart() const {
    // The editable text sits in QDateEdit's inner line edit; without one, no part start is
    // reported.
    const auto* line = dateBox->findChild<QLineEdit*>();
    if (!line) return false;
    const QString text = line->text();
    // A selection counts as one part unless it covers the whole text: with "14.01.2027" fully
    // selected, the answer is false.
    if (line->hasSelectedText()) return line->selectedText() != text;
    const int at = line->cursorPosition();
    // In "14.01.2027" with the cursor at 3, the character before it is '.', so the cursor is at a
    // part start. Position 0 and the end of the text never count.
    return at > 0 && at < text.size() && !text[at - 1].isLetterOrNumber();
}

void ExamDateWindow::selectTypedPart() {
    auto* line = dateBox->findChild<QLineEdit*>();
    if (!line) return;
    const QString text = line->text();
    if (line->hasSelectedText()) {
        // With the whole date selected, the first section is selected instead; any smaller
        // selection is left as it is.
        if (line->selectedText() == text) dateBox->setSelectedSection(dateBox->sectionAt(0));
        return;
    }
    // The part is the run of letters and digits around the cursor.
    const auto isPart = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && text[i].isLetterOrNumber();
    };
    const qsizetype at = line->cursorPosition();
    qsizetype start = at;
    while (isPart(start - 1)) --start;
    qsizetype end = at;
    while (isPart(end)) ++end;
    // A part is full at four characters for the year and at two for any other part.
    const qsizetype full = dateBox->currentSection() == QDateTimeEdit::YearSection ? 4 : 2;
    // In "1/14/2027", a cursor at 2 or at 4 selects "14". A cursor at 1 selects nothing, since "1"
    // is shorter than two, so the digit is inserted after it.
    if (start < end && (at == start || (at == end && end - start >= full))) {
        line->setSelection(static_cast<int>(start), static_cast<int>(end - start));
    }
}

void ExamDateWindow::acceptDate() {
    // A past date is refused here as well, for a call made without the OK button.
    if (dateBox->date() < today_) return;
    chosen_ = dateBox->date();
    // The time is stored only together with a kept date.
    chosenTime_ = timeBox->time();
    accept();
}

void ExamDateWindow::clearDate() {
    // Clearing leaves chosenTime_ as it was: an invalid QTime unless a date was kept before.
    chosen_.reset();
    accept();
}
