// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Controls.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/QuestionPanel.h"

// The question panel's controls by their object names, from the panel itself
// (the exam window and the review each name theirs "questionFrame"). Rows
// count from 0: choice A is 0; the true/false options are 0 False, 1 True.
namespace panel {

inline QuestionPanel* of(const QObject& window) {
    return Control<QuestionPanel>(window, QStringLiteral("questionFrame"));
}

inline QLabel* QuestionText(const QObject& p) {
    return Control<QLabel>(p, QStringLiteral("questionLabel"));
}
inline ChoiceLabel* letter(const QObject& p, int i) {
    return Control<ChoiceLabel>(p, QStringLiteral("letterLabels"), i);
}
inline ChoiceLabel* Choice(const QObject& p, int i) {
    return Control<ChoiceLabel>(p, QStringLiteral("choiceLabels"), i);
}
inline QRadioButton* Option(const QObject& p, int i) {
    return Control<QRadioButton>(p, QStringLiteral("answerOptions"), i);
}
inline QCheckBox* Box(const QObject& p, int i) {
    return Control<QCheckBox>(p, QStringLiteral("answerBoxes"), i);
}
inline QRadioButton* trueFalse(const QObject& p, int i) {
    return Control<QRadioButton>(p, QStringLiteral("trueFalseOptions"), i);
}
inline QLabel* FillLabel(const QObject& p) {
    return Control<QLabel>(p, QStringLiteral("fillAnswerLabel"));
}
inline QLineEdit* FillBox(const QObject& p) {
    return Control<QLineEdit>(p, QStringLiteral("fillAnswerBox"));
}

}  // namespace panel
