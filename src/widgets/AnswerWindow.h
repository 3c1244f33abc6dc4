// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace exam {
class ExamRecord;
}

// The answer viewer: a question's correct answer and its explanation, filled
// by the window that opens it.
class AnswerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AnswerWindow(QWidget* parent);

    // Fills a viewer for a question and opens it application-modal over the
    // opener; it deletes itself when closed. The question's own type picks the
    // answer shown (scoring::CorrectAnswer).
    static AnswerWindow* openFor(QWidget* opener, const exam::ExamRecord& q);

    // Shows the question's correct answer and its explanation.
    void load(const exam::ExamRecord& q);

  private:
    QLabel* answerLabel = nullptr;
    QLabel* explanationTitleLabel = nullptr;
    QLabel* explanationLabel = nullptr;
    QPushButton* closeButton = nullptr;
};
