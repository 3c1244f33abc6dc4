// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "core/ExamRecord.h"
#include "core/FileSlot.h"
#include "core/HistoryRecord.h"

// The program's one shared state. Created in main() and handed by reference to
// every window that needs it; windows read and write the fields directly.
struct GlobalData {
    // The loaded exam's header strings, held without trailing blanks.
    QString gExamAuthor;
    QString gExamVersion;
    QString gExamName;  // empty means no exam is loaded
    QString gExamPass;
    QString gExamDesc;
    QString gQuestionsOnExam;
    QString gTimeLimit;

    std::vector<ExamRecord> gQuestions;  // question i is record i + 2 of the file
    HistoryRecord gHistoryRec;
    ExamRecord gHeaderRec;

    QString gQType;
    QString gAnswerKey;
    QString gExamDir;  // folder of gExamFile, with its trailing separator
    QString gExamFile;

    qint32 gRecLen = 0;
    qint32 gHistRecLen = 0;
    qint32 gLastQ = 0;  // index of the last question
    qint32 gHistCount = 0;
    qint32 gCurQ = 0;

    FileSlot gFileNum;

    QString gPictureFile;
    bool gQuestionDirty = false;
    bool gExamDirty = false;

    qint16 gSecondsLeft = 0;
    std::vector<qint32> gDrawOrder;
    QStringList gGivenAnswers;
    bool gShowNumbers = false;
    qint16 gScoreRight = 0;
    qint16 gScoreTotal = 0;

    // The startup defaults, set once by the main window's load step.
    void SetStartupDefaults() {
        gExamFile = QStringLiteral("test.dat");
        gRecLen = ExamRecord::kSize;
        gHistRecLen = HistoryRecord::kSize;
        gQuestionDirty = false;
    }
};
