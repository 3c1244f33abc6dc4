// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <vector>

#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/ExamStore.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "ui/MainWindow.h"
#include "widgets/MultiLineBox.h"

// Question records for fixtures.
struct Q {
    // The defaults make a multiple-choice question whose key A names the first of two choices, so
    // a test sets only the fields it is about.
    QString type = QStringLiteral("MC");
    QString text = QStringLiteral("Question");
    QString explanation = QStringLiteral("Because");
    QString key = QStringLiteral("A");
    std::vector<QString> choices = {QStringLiteral("one"), QStringLiteral("two")};
    QString picture;

    // Goes through MakeQuestion and passes key as both the answer key and the fill answer; the
    // choices vector is copied into a QStringList, so an empty vector gives a record with no
    // choices.
    exam::ExamRecord Record() const {
        return MakeQuestion({.type = type,
                             .text = text,
                             .key = key,
                             .fill = key,
                             .choices = QStringList(choices.begin(), choices.end()),
                             .explanation = explanation,
                             .picture = picture});
    }
};

// A header named Nets with pass mark 70; the editor test that opens the properties window expects
// Nets in its name box.
inline exam::ExamRecord HeaderRecord() {
    return MakeHeader({.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")});
}

// The editor's controls, found by their object names as a user finds them by
// their captions. Indices 0 to 4 stand for A to E.
struct EditorControls {
    // Every control is looked up once, here, and held as a raw pointer, so an instance is usable
    // only while its editor lives; tests that open a second editor build a second EditorControls
    // for it.
    explicit EditorControls(const QuestionEditor& e)
        : questionLabel(Control<QLabel>(e, "questionLabel")),
          countLabel(Control<QLabel>(e, "countLabel")),
          questionBox(Control<MultiLineBox>(e, "questionBox")),
          trueFalseLabel(Control<QLabel>(e, "trueFalseLabel")),
          fillLabel(Control<QLabel>(e, "fillLabel")),
          fillAnswerBox(Control<QLineEdit>(e, "fillAnswerBox")),
          trueFalseOptions(Row<QRadioButton, 2>(e, "trueFalseOptions")),
          choiceLabels(Row<QLabel, 5>(e, "choiceLabels")),
          choiceBoxes(Row<QLineEdit, 5>(e, "choiceBoxes")),
          answerOptions(Row<QRadioButton, 5>(e, "answerOptions")),
          answerChecks(Row<QCheckBox, 5>(e, "answerChecks")),
          explanationBox(Control<MultiLineBox>(e, "explanationBox")),
          typeOptions(Row<QRadioButton, 4>(e, "typeOptions")),
          propertiesButton(Control<QPushButton>(e, "propertiesButton")),
          pictureButton(Control<QPushButton>(e, "pictureButton")),
          goBox(Control<QLineEdit>(e, "goBox")),
          goButton(Control<QPushButton>(e, "goButton")),
          backButton(Control<QPushButton>(e, "backButton")),
          forwardButton(Control<QPushButton>(e, "forwardButton")),
          storeButton(Control<QPushButton>(e, "storeButton")),
          addButton(Control<QPushButton>(e, "addButton")),
          clearButton(Control<QPushButton>(e, "clearButton")),
          saveButton(Control<QPushButton>(e, "saveButton")),
          exitButton(Control<QPushButton>(e, "exitButton")) {}

    // Fills element i with Control<W>(e, name, i) for i from 0 to N-1; the design test finds the
    // same widgets under names such as choiceBoxes_3.
    template <typename W, std::size_t N>
    static std::array<W*, N> Row(const QuestionEditor& e, const QString& name) {
        std::array<W*, N> row{};
        for (std::size_t i = 0; i < N; ++i) row[i] = Control<W>(e, name, static_cast<int>(i));
        return row;
    }

    QLabel* questionLabel;
    QLabel* countLabel;
    MultiLineBox* questionBox;
    QLabel* trueFalseLabel;
    QLabel* fillLabel;
    QLineEdit* fillAnswerBox;
    // Index 0 is the False option and index 1 the True option, as the captions in the design table
    // show.
    std::array<QRadioButton*, 2> trueFalseOptions;
    std::array<QLabel*, 5> choiceLabels;
    std::array<QLineEdit*, 5> choiceBoxes;
    // One radio button per choice for the one-answer type; the check boxes below sit in the same
    // places and are shown instead for the many-answer type.
    std::array<QRadioButton*, 5> answerOptions;
    std::array<QCheckBox*, 5> answerChecks;
    MultiLineBox* explanationBox;
    // Index 0 is MC, 1 is MA, 2 is FL and 3 is TF, the order the type-layout test relies on.
    std::array<QRadioButton*, 4> typeOptions;
    QPushButton* propertiesButton;
    QPushButton* pictureButton;
    QLineEdit* goBox;
    QPushButton* goButton;
    QPushButton* backButton;
    QPushButton* forwardButton;
    QPushButton* storeButton;
    QPushButton* addButton;
    QPushButton* clearButton;
    QPushButton* saveButton;
    QPushButton* exitButton;
};

// An exam file in a temporary folder, loaded by a main window, and the
// editor opened on it.
class EditorTest : public ::testing::Test {
  protected:
    // Each test gets a fresh main window, built over the same workspace and platform that Open
    // later hands to the editor.
    void SetUp() override { front = std::make_unique<MainWindow>(workspace, platform); }

    // The editor goes before the main window it was given; when Exit or a close has already
    // deleted it, the QPointer reads null and the delete does nothing.
    void TearDown() override {
        delete editor.data();
        front.reset();
    }

    // Writes exam.dat with the fixed header and the given questions, reads it back through the
    // store and makes it the workspace's exam; a failed read ends the helper at ASSERT_TRUE,
    // before open is reached.
    void Load(const std::vector<exam::ExamRecord>& questions) {
        path = dir.WriteExam(QStringLiteral("exam.dat"), HeaderRecord(), questions);
        exam::Exam loaded;
        ASSERT_TRUE(exam::store::load(path, loaded).ok());
        workspace.open(std::move(loaded));
    }

    // Question i gets the text "Question i", counting from 1, so with a count of 3 the last one
    // reads "Question 3".
    void LoadCount(int count) {
        std::vector<exam::ExamRecord> qs;
        for (int i = 1; i <= count; ++i) {
            Q q;
            q.text = QStringLiteral("Question %1").arg(i);
            qs.push_back(q.Record());
        }
        Load(qs);
    }

    // Each call makes a new editor and points editor at it, so Session() follows the one opened
    // last.
    QuestionEditor& Open() {
        editor = new QuestionEditor(workspace, platform, *front);
        editor->load();
        return *editor;
    }

    // The exam the main window holds and the editor works on.
    const exam::Exam& Exam() const { return *workspace.exam(); }

    // The editing state of the editor opened last.
    const edit::EditSession& Session() const { return editor->session(); }

    // Save answered No: the question and the stores count as unchanged, with
    // nothing moved, stored or written. The Save question is shown.
    void DeclineSave(QuestionEditor& e) {
        // The No must be queued before saveExam, because the Save question takes its answer from
        // the scripted platform during that call.
        platform.QueueAnswer(Platform::Answer::No);
        e.saveExam();
    }

    // The question records as they are in the file now.
    std::vector<exam::ExamRecord> FileQuestions() {
        // Reads the file afresh, apart from the workspace, so a test can tell what was written
        // from what is only held in memory.
        exam::Exam check;
        EXPECT_TRUE(exam::store::load(path, check).ok());
        return check.questions;
    }

    TempDir dir;
    QString path;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    std::unique_ptr<MainWindow> front;
    QPointer<QuestionEditor> editor;
};
