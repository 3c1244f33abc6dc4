// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "Controls.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/QuestionPanel.h"

// The question panel's controls by their object names, from the panel itself
// (the exam window and the review each name theirs "questionFrame"). Rows
// count from 0: choice A is 0; the true/false options are 0 False, 1 True.
namespace panel {

inline QuestionPanel* Of(const QObject& window) {
    return Control<QuestionPanel>(window, QStringLiteral("questionFrame"));
}

inline QLabel* QuestionText(const QObject& p) {
    return Control<QLabel>(p, QStringLiteral("questionLabel"));
}
inline ChoiceLabel* Letter(const QObject& p, int i) {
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
inline QRadioButton* TrueFalse(const QObject& p, int i) {
    return Control<QRadioButton>(p, QStringLiteral("trueFalseOptions"), i);
}
inline QLabel* FillLabel(const QObject& p) {
    return Control<QLabel>(p, QStringLiteral("fillAnswerLabel"));
}
inline QLineEdit* FillBox(const QObject& p) {
    return Control<QLineEdit>(p, QStringLiteral("fillAnswerBox"));
}

// Whether a label shows the whole of `text`: every character but the blanks
// in order, nothing put in its place, and every line it paints inside it at
// its size, as Qt measures the text it paints.
inline ::testing::AssertionResult ShowsWhole(const QLabel* label, const QString& text) {
    const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString shown = label->text();
    const std::string name = label->objectName().toStdString();
    if (bare(shown) != bare(text)) {
        return ::testing::AssertionFailure() << name << " shows \"" << shown.toStdString()
                                             << "\" for \"" << text.toStdString() << "\"";
    }
    if (label->wordWrap() || (label->indent() < 0 && label->frameWidth() > 0) ||
        label->indent() > 0) {
        return ::testing::AssertionFailure() << name << " lays the text out again itself";
    }
    const int m = label->margin();
    const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
    const QRect painted = label->fontMetrics().boundingRect(
        QRect(area.topLeft(), QSize(area.width(), 1 << 20)), label->alignment(), shown);
    if (painted.width() > area.width() || painted.height() > area.height()) {
        return ::testing::AssertionFailure()
               << name << " paints " << painted.width() << "x" << painted.height()
               << " in a text area of " << area.width() << "x" << area.height();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace panel
