// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QPushButton>
#include <QString>
#include <memory>

#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/workspace/ExamWorkspace.h"
#include "ui/MainWindow.h"

// The main window with the six-question exam "Six" loaded (six questions on
// every run, passed at 50 %, 10 minutes), and a data folder, and so a question
// memory, of the test's own.
class SixQuestionFront : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.Folder()));
        examPath_ = dir_.WriteExam(QStringLiteral("six.dat"),
                                   MakeHeader({.name = QStringLiteral("Six"),
                                               .pass = QStringLiteral("50"),
                                               .questionsOnExam = QStringLiteral("6"),
                                               .timeLimit = QStringLiteral("10")}),
                                   SixQuestions());
        // The workspace opens the memory in the data folder set above.
        workspace_ = std::make_unique<workspace::ExamWorkspace>();
        front_ = std::make_unique<MainWindow>(*workspace_, platform_);
        platform_.ChooseFile(examPath_);
        Control<QPushButton>(*front_, "loadButton")->click();
        ASSERT_TRUE(platform_.messages.empty());
    }
    void TearDown() override {
        front_.reset();
        workspace_.reset();
        FlushDeletes();
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    TempDir dataHome_;
    TempDir dir_;
    QByteArray oldDataHome_;
    QString examPath_;
    ScriptedPlatform platform_;
    std::unique_ptr<workspace::ExamWorkspace> workspace_;
    std::unique_ptr<MainWindow> front_;
};
