// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <array>

#include "core/QuestionFields.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct GlobalData;
struct Exam;
class Platform;
class EditorHost;
class MultiLineBox;

// The question editor: browses the loaded exam's questions one at a time,
// stores the fields back with Edit, appends with Add and writes the exam with
// Save. It works on the loaded exam in place; the flags gQuestionDirty and gExamDirty track
// what has not been stored and what has not been written.
//
// The constructor runs the load step (Form_Load). The window deletes itself
// when it closes; closing it from the title bar runs Exit's steps.
class CreateExamProto : public QWidget {
    Q_OBJECT
  public:
    CreateExamProto(GlobalData& g, Exam& exam, Platform& platform, EditorHost& host,
                    QWidget* parent = nullptr);

    // Handlers.
    void Form_Load();
    void cmdBack_Click();
    void cmdForward_Click();
    void gocmd_Click();
    void Newcmd_Click();
    void Command1_Click();
    void CreateNewlcmd_Click();
    void Savecmd_Click();
    void Exitcmd_Click();
    void Headercmd_Click();
    void addpicturecmd_Click();
    void TypeOpt_Click(int index);
    void AnswerOpt_Click(int index);
    void TFOpt_Click(int index);
    void AnswerChk_Click(int index);
    void Field_Change();

    // Controls, named as in the design. Indices 0 to 4 stand for A to E.
    QLabel* QuestionLbl = nullptr;
    QLabel* lblTotalRecs = nullptr;
    MultiLineBox* QuestionTxt = nullptr;
    QLabel* TFLbl = nullptr;
    QLabel* FillLbl = nullptr;
    QLineEdit* FillAnswerTxt = nullptr;
    std::array<QRadioButton*, 2> TFOpt{};
    std::array<QLabel*, 5> ChoiceLbl{};
    std::array<QLineEdit*, 5> ChoiceTxt{};
    std::array<QRadioButton*, 5> AnswerOpt{};
    std::array<QCheckBox*, 5> AnswerChk{};
    QLabel* ExplainLbl = nullptr;
    MultiLineBox* ExplainTxt = nullptr;
    QGroupBox* QTypeFra = nullptr;
    std::array<QRadioButton*, 4> TypeOpt{};
    QPushButton* Headercmd = nullptr;
    QPushButton* addpicturecmd = nullptr;
    QLineEdit* Gotxt = nullptr;
    QPushButton* gocmd = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Newcmd = nullptr;
    QPushButton* CreateNewlcmd = nullptr;
    QPushButton* Savecmd = nullptr;
    QPushButton* Exitcmd = nullptr;

  signals:
    // The exam on file changed: the main window's summary must be written again.
    void summaryChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void ConnectHandlers();

    void ShowRecord();
    void StoreRecord();
    void ClearFields();
    void UpdateCount();
    bool AskStop();
    void ApplyTypeLayout(int index);
    bool CheckQuestion();
    void BuildAnswerKey();
    QuestionFields Fields() const;

    // Save's steps; false when the write failed.
    bool SaveExam();
    // Exit's steps up to the closing; false when the window is to stay open.
    bool ExitSteps();
    // Sets a picture name into the picture window, which the host makes hidden if need be.
    void SetPictureWindowText(const QString& name);
    // Turns every option of the seven-button answer group off.
    void ClearAnswerGroup();
    void EnsureQuestionEntries();

    GlobalData& g_;
    Exam& exam_;
    Platform& platform_;
    EditorHost& host_;
    QButtonGroup* answerGroup_ = nullptr;
    QButtonGroup* typeGroup_ = nullptr;
};
