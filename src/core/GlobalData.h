// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// The state of a run that the windows still share.
// Created in main() and handed by reference to the windows that need it.
struct GlobalData {
    QString gQType;
    qint32 gCurQ = 0;

    qint16 gSecondsLeft = 0;
    std::vector<qint32> gDrawOrder;
    QStringList gGivenAnswers;
    qint16 gScoreRight = 0;
    qint16 gScoreTotal = 0;
};
