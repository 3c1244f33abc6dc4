// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

#include "core/edit/EditSession.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/QuestionType.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace workspace {
class ExamWorkspace;
}
class PictureAttachWindow;
class Platform;
class EditorHost;
class MultiLineBox;

// The question editor: browses the loaded exam's questions one at a time,
// stores the fields back with Edit, appends with Add and writes the exam with
// Save. It shows the workspace's EditSession over the loaded exam, which it
// edits in place; the session keeps which question is shown and what has not
// been stored or written, and Save writes it through the workspace. The
// window keeps the controls and every message box.
//
// Its opener calls load once it is made. The window deletes itself when it
// closes; closing it from the title bar runs Exit's steps.
class QuestionEditor : public QWidget {
    Q_OBJECT
  public:
    QuestionEditor(workspace::ExamWorkspace& workspace, Platform& platform, EditorHost& host,
                   QWidget* parent = nullptr);
    ~QuestionEditor() override;

    // What is being edited: the question shown and what is not stored or saved.
    const edit::EditSession& session() const { return session_; }

    // Shows the exam's first question, with the exam's file in the title.
    void load();

    // What the buttons and options do.
    void previousQuestion();
    void nextQuestion();
    void goToQuestion();
    void addQuestion();
    void storeQuestion();
    void clearFields();
    void saveExam();
    void exitEditor();
    void openProperties();
    void openPictureWindow();
    void chooseType(exam::QuestionType type);
    void markChanged();

  signals:
    // The exam on file changed: the main window's summary must be written again.
    void summaryChanged();
    // The questions and their topics were written: the questions per run and
    // the forecast must be worked out again.
    void questionsSaved();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Controls, named for what they do; each one's object name is its member
    // name, and a row's is "name_N". Indices 0 to 4 stand for A to E.
    QLabel* questionLabel = nullptr;
    QLabel* countLabel = nullptr;
    // Beside the designed controls: the question's topic, in file form.
    QLabel* topicLabel = nullptr;
    QComboBox* topicBox = nullptr;
    MultiLineBox* questionBox = nullptr;
    QLabel* trueFalseLabel = nullptr;
    QLabel* fillLabel = nullptr;
    QLineEdit* fillAnswerBox = nullptr;
    std::array<QRadioButton*, 2> trueFalseOptions{};
    std::array<QLabel*, 5> choiceLabels{};
    std::array<QLineEdit*, 5> choiceBoxes{};
    std::array<QRadioButton*, 5> answerOptions{};
    std::array<QCheckBox*, 5> answerChecks{};
    QLabel* explanationLabel = nullptr;
    MultiLineBox* explanationBox = nullptr;
    QGroupBox* typeFrame = nullptr;
    std::array<QRadioButton*, 4> typeOptions{};
    QPushButton* propertiesButton = nullptr;
    QPushButton* pictureButton = nullptr;
    QLineEdit* goBox = nullptr;
    QPushButton* goButton = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* storeButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* exitButton = nullptr;

    void buildControls();
    void connectHandlers();

    // Fills the controls from the session's current question, without
    // marking it changed.
    void showQuestion();
    void blankFields();
    // Offers the exam's topics in the topic box, keeping what it shows.
    void listTopics();
    // The topic the topic box holds; none for a blank box.
    exam::TopicPath typedTopic() const;
    // Gives the current question the typed topic; a new topic joins the list.
    void storeTopic(const exam::TopicPath& topic);
    void showCount();
    // Asks before leaving changed fields; true when the user stays to store them.
    bool userStaysToStore();
    void applyTypeLayout(exam::QuestionType type);
    // The type options stand in the order of QuestionType.
    QRadioButton* typeOption(exam::QuestionType type) const;
    std::optional<exam::QuestionType> checkedType() const;
    // True when the fields cannot be stored or left; the refusal is shown.
    bool fieldsRefused();
    edit::QuestionFields fields() const;

    // Save's steps: asks, then writes on Yes. True when the write failed.
    bool offerSaveFailed();
    // Exit's steps up to the closing; true when the window may close.
    bool mayClose();
    // The host's picture window, attached to this editor's session.
    PictureAttachWindow& attachedPictureWindow();
    // Turns every option of the seven-button answer group off.
    void clearAnswerGroup();

    workspace::ExamWorkspace& workspace_;
    Platform& platform_;
    EditorHost& host_;
    edit::EditSession session_;
    // The picture window the session is attached to; it may outlive the editor.
    QPointer<PictureAttachWindow> picture_;
    // Set while a question is shown: the changes that raises are not the user's.
    bool showing_ = false;
    QButtonGroup* answerGroup_ = nullptr;
    QButtonGroup* typeGroup_ = nullptr;
};
