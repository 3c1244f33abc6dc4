// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>
#include <optional>

class QDateEdit;
class QTimeEdit;
class QLabel;
class QPushButton;

// The date the loaded exam is to be sat: a date picker with a calendar and
// the time of day it starts, the date written and typed as the language writes
// it. OK sets the date and time shown, Clear Date takes the exam's date away,
// Cancel leaves them as they were. A day before today is no exam date: a line
// says so and OK takes none. Application-modal and deleted when closed; what
// the user chose is handed on by `finished`, read with chosenDate().
class ExamDateWindow : public QDialog {
    Q_OBJECT
  public:
    // `date` is the exam's date, if it has one; the picker then starts there,
    // else at `today`. `time` is the exam's time of day.
    ExamDateWindow(const std::optional<QDate>& date, const QTime& time, const QDate& today,
                   QWidget* parent = nullptr);

    // After Accepted: the date to keep, or none to clear it, and the time.
    const std::optional<QDate>& chosenDate() const { return chosen_; }
    const QTime& chosenTime() const { return chosenTime_; }

    void acceptDate();
    void clearDate();

  protected:
    // A digit typed into the date box types over the part of the date it
    // starts (QDateEdit would only insert it).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* dateLabel = nullptr;
    QDateEdit* dateBox = nullptr;
    QLabel* timeLabel = nullptr;
    QTimeEdit* timeBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* passedLabel = nullptr;

    // The line under the boxes and OK, by whether the date shown has passed.
    void checkDate();
    // Selects the part of the date a digit typed now would type over: the
    // first part when the whole date is selected, else the part the cursor
    // stands at the start of, or at the end of when it is full.
    void selectTypedPart();
    // Whether the cursor stands at the start of a part, or one part is selected.
    bool isAtPartStart() const;

    QDate today_;
    std::optional<QDate> chosen_;
    QTime chosenTime_;
};
