// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionNavigation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <utility>

#include "core/AnswerCoding.h"
#include "core/Exam.h"
#include "core/ExamRecord.h"
#include "core/GlobalData.h"
#include "core/TextRules.h"
#include "widgets/QuestionPanel.h"

QuestionNavigation::QuestionNavigation(GlobalData& g, const Exam& exam, QuestionPanel& panel,
                                       QPushButton& next, QPushButton& back, const qint32& last,
                                       Steps steps)
    : g_(g),
      exam_(exam),
      panel_(panel),
      next_(next),
      back_(back),
      last_(last),
      steps_(std::move(steps)) {}

void QuestionNavigation::Next() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    if (g_.gCurQ < last_) {
        ++g_.gCurQ;
        if (g_.gCurQ == last_) next_.setEnabled(false);
    }
    back_.setEnabled(true);
    steps_.showQuestion(g_.gCurQ);
    ShowPosition();
    RestoreAnswer();
}

void QuestionNavigation::Previous() {
    if (steps_.storeAnswer) steps_.storeAnswer();
    if (g_.gCurQ > 0) {
        --g_.gCurQ;
        if (g_.gCurQ == 0) back_.setEnabled(false);
    }
    next_.setEnabled(true);
    ShowPosition();
    steps_.showQuestion(g_.gCurQ);
    RestoreAnswer();
}

void QuestionNavigation::GoTo(qint32 position) {
    if (position < 0 || position > last_) return;
    if (steps_.storeAnswer) steps_.storeAnswer();
    g_.gCurQ = position;
    next_.setEnabled(position < last_);
    back_.setEnabled(position > 0);
    steps_.showQuestion(g_.gCurQ);
    ShowPosition();
    RestoreAnswer();
}

void QuestionNavigation::ShowPosition() {
    panel_.setTitle(QCoreApplication::translate("QuestionNavigation", "Question %1 of %2")
                        .arg(g_.gCurQ + 1)
                        .arg(last_ + 1));
}

void QuestionNavigation::RestoreAnswer() {
    g_.gQType = CurrentQuestion().Field(ExamField::QType);
    panel_.PutScreen(answer::Decode(g_.gQType, g_.gGivenAnswers[g_.gCurQ]));
}

const ExamRecord& QuestionNavigation::QuestionAt(qint32 position) const {
    return exam_.questions[static_cast<std::size_t>(g_.gDrawOrder[position])];
}

const ExamRecord& QuestionNavigation::CurrentQuestion() const { return QuestionAt(g_.gCurQ); }
