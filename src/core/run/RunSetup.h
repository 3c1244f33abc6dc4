// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace run {

// The start values of one run, worked out from the main window's option boxes.
struct RunPlan {
    QString fNumQuestion;  // the requested number's numeric value, as text
    QString fTimeLimit;    // the time limit's numeric value, as text
    qint32 fRecNum = 0;    // the last position
    qint16 gSecondsLeft = 0;
    // The clock's minutes and seconds, with minleft * 60 + secleft ==
    // gSecondsLeft, so the label always shows the count that ends the run.
    qint16 minleft = 0;
    qint16 secleft = 0;
};

RunPlan planRun(const QString& numQuestionsText, const QString& timeLimitText, qint32 lastQ);

// One second off the clock's minutes and seconds.
void tickClock(qint16& minleft, qint16& secleft);

// "Time Left: 5:05".
QString clockLabel(qint16 minleft, qint16 secleft);

}  // namespace run
