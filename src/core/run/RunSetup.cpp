// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/RunSetup.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/exam/TextRules.h"

namespace run {
namespace {

QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

RunPlan planRun(const QString& numQuestionsText, const QString& timeLimitText, qint32 lastQ) {
    RunPlan p;
    p.fNumQuestion = numberText(exam::text::numericValue(exam::text::trimRight(numQuestionsText)));
    p.fTimeLimit = numberText(exam::text::numericValue(exam::text::trimRight(timeLimitText)));

    const double seconds = exam::text::roundHalfEven(exam::text::numericValue(p.fTimeLimit) * 60.0);
    p.gSecondsLeft = static_cast<qint16>(std::clamp(seconds, 0.0, 32767.0));

    const double last = exam::text::roundHalfEven(exam::text::numericValue(p.fNumQuestion) - 1.0);
    p.fRecNum = static_cast<qint32>(std::clamp(last, 0.0, static_cast<double>(std::max(lastQ, 0))));

    // The seconds part runs 1..60 before the first tick, as a whole number of
    // minutes starts at (minutes - 1):60; a fractional limit such as 1.5 starts
    // at 1:30 instead of losing the half minute from the label.
    if (p.gSecondsLeft > 0) {
        p.minleft = static_cast<qint16>((p.gSecondsLeft - 1) / 60);
        p.secleft = static_cast<qint16>(p.gSecondsLeft - p.minleft * 60);
    }
    return p;
}

void tickClock(qint16& minleft, qint16& secleft) {
    --secleft;
    if (secleft < 0) {
        --minleft;
        secleft = 59;
    }
}

QString clockLabel(qint16 minleft, qint16 secleft) {
    return QCoreApplication::translate("RunSetup", "Time Left: %1")
        .arg(QString::number(minleft) +
             (secleft < 10 ? QStringLiteral(":0") : QStringLiteral(":")) +
             QString::number(secleft));
}

}  // namespace run
