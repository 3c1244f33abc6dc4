// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <memory>
#include <vector>

#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/ExamStore.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "ui/MainWindow.h"

// Question records for fixtures.
struct Q {
    QString type = QStringLiteral("MC");
    QString text = QStringLiteral("Question");
    QString explanation = QStringLiteral("Because");
    QString key = QStringLiteral("A");
    std::vector<QString> choices = {QStringLiteral("one"), QStringLiteral("two")};
    QString picture;

    ExamRecord Record() const {
        return MakeQuestion({.type = type,
                             .text = text,
                             .key = key,
                             .fill = key,
                             .choices = QStringList(choices.begin(), choices.end()),
                             .explanation = explanation,
                             .picture = picture});
    }
};

inline ExamRecord HeaderRecord() {
    return MakeHeader({.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")});
}

// An exam file in a temporary folder, loaded by a main window, and the
// editor opened on it.
class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override { front = std::make_unique<MainWindow>(platform); }

    void TearDown() override {
        delete editor.data();
        front.reset();
    }

    void Load(const std::vector<ExamRecord>& questions) {
        path = dir.WriteExam(QStringLiteral("exam.dat"), HeaderRecord(), questions);
        Exam loaded;
        ASSERT_TRUE(store::Load(path, loaded).ok());
        front->loadedExam() = std::move(loaded);
    }

    void LoadCount(int count) {
        std::vector<ExamRecord> qs;
        for (int i = 1; i <= count; ++i) {
            Q q;
            q.text = QStringLiteral("Question %1").arg(i);
            qs.push_back(q.Record());
        }
        Load(qs);
    }

    QuestionEditor& Open() {
        editor = new QuestionEditor(exam(), platform, *front);
        editor->load();
        return *editor;
    }

    // The exam the main window holds and the editor works on.
    Exam& exam() { return *front->loadedExam(); }

    // The editing state of the editor opened last.
    const EditSession& session() const { return editor->session(); }

    // Save answered No: the question and the stores count as unchanged, with
    // nothing moved, stored or written. The Save question is shown.
    void DeclineSave(QuestionEditor& e) {
        platform.QueueAnswer(Platform::Answer::No);
        e.saveExam();
    }

    // Windows that close delete themselves once the event loop gets to it.
    static void FlushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The question records as they are in the file now.
    std::vector<ExamRecord> FileQuestions() {
        Exam check;
        EXPECT_TRUE(store::Load(path, check).ok());
        return check.questions;
    }

    TempDir dir;
    QString path;
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> front;
    QPointer<QuestionEditor> editor;
};
