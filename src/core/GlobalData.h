// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The state of the question editor that its windows still share.
// Created in main() and handed by reference to the windows that need it.
struct GlobalData {
    QString gQType;
    QString gAnswerKey;
    qint32 gCurQ = 0;

    QString gPictureFile;
    bool gQuestionDirty = false;
    bool gExamDirty = false;
};
