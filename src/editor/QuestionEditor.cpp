// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/QuestionEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "core/edit/GoNumber.h"
#include "core/exam/Exam.h"
#include "core/exam/FieldLimits.h"
#include "core/exam/Status.h"
#include "core/exam/TextRules.h"
#include "core/workspace/ExamWorkspace.h"
#include "editor/EditorHost.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/MultiLineBox.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

namespace {

// The question and the explanation boxes, the editor's two multi-line boxes.
constexpr int kTextMax = exam::limits::kQuestionText;
// Both multi-line boxes are capped with the one value kTextMax; if the explanation's limit ever
// differs from the question's, the build stops here instead of the explanation box quietly taking
// the wrong length.
static_assert(exam::limits::kExplanation == kTextMax);

// Index i stands for choice i (0 is A, 4 is E); the letters name the answer option and check of
// each choice, alone at first and later joined with the choice text by a11y::choiceName.
const std::array<QString, 5> kLetters = {QStringLiteral("A"), QStringLiteral("B"),
                                         QStringLiteral("C"), QStringLiteral("D"),
                                         QStringLiteral("E")};

// Text set from code raises a change only when the text differs.
void setBoxText(QLineEdit* box, const QString& text) {
    // The comparison keeps that rule for line boxes: blanking a choice box that is already empty
    // raises no textChanged, so neither markChanged nor the accessible-name handler runs for it.
    if (box->text() != text) box->setText(text);
}

}  // namespace

// The editor is its own top-level window with no maximise button, and it works on the session that
// workspace.editQuestions() returns. The constructor shows no question; load() must be called for
// that.
QuestionEditor::QuestionEditor(workspace::ExamWorkspace& workspace, Platform& platform,
                               EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      platform_(platform),
      host_(host),
      session_(workspace.editQuestions()) {
    setObjectName(QStringLiteral("QuestionEditor"));
    // Once closeEvent accepts a close (from Exit or the title bar), Qt deletes the editor, and the
    // destructor then lets the picture window go.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Edit Exam"));
    // The fixed size is given in the same units as the positions and sizes handed to
    // controls::make in buildControls.
    twips::fixSize(this, 9540, 7785);
    setFont(twips::arialBold());
    centreOnScreen(this);
    host_.keep(*this);

    // connectHandlers uses every control pointer that buildControls fills, so the build must come
    // first; the setup it does runs before any handler exists and marks nothing.
    buildControls();
    connectHandlers();
}

// The picture window lives on hidden; it must not reach the session after it.
QuestionEditor::~QuestionEditor() {
    // picture_ is set only once attachedPictureWindow has run, so an editor that never showed a
    // question has nothing to detach. detach checks the session itself, so a window since attached
    // to another editor keeps that one.
    if (picture_) picture_->detach(session_);
}

// Each entry gives the member to fill, its object name, its text, its tooltip, and its x, y, width
// and height; entries that end with &typeFrame are placed inside that frame.
void QuestionEditor::buildControls() {
    // The window's controls, in the order they are made. Indices 0 to 4 stand
    // for A to E; the letters and arrows are no words and carry no translation.
    controls::make(
        this, "QuestionEditor",
        {
            {&questionLabel, "questionLabel", QT_TRANSLATE_NOOP("QuestionEditor", "Question"),
             nullptr, 720, 120, 1455, 255},
            {&countLabel, "countLabel", nullptr, nullptr, 1680, 120, 1455, 255},
            {&questionBox, "questionBox", nullptr,
             QT_TRANSLATE_NOOP("QuestionEditor", "Add your question here"), 720, 360, 6855, 1935},
            {&trueFalseLabel, "trueFalseLabel",
             QT_TRANSLATE_NOOP("QuestionEditor", "True or False"), nullptr, 720, 2400, 2175, 255},
            {&fillLabel, "fillLabel", QT_TRANSLATE_NOOP("QuestionEditor", "Fill In the Blank"),
             nullptr, 720, 2640, 2535, 255},
            // "Sensitve" is how the window has always spelt it.
            {&fillAnswerBox, "fillAnswerBox", nullptr,
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "Enter the answer to this question (Case Sensitve)"),
             720, 2880, 6855, 285},
            {&trueFalseOptions[0], "trueFalseOptions_0",
             QT_TRANSLATE_NOOP("QuestionEditor", "False"), nullptr, 3960, 2640, 2175, 375},
            {&trueFalseOptions[1], "trueFalseOptions_1",
             QT_TRANSLATE_NOOP("QuestionEditor", "True"), nullptr, 1320, 2640, 2175, 375},
            {&choiceLabels[0], "choiceLabels_0", "A", nullptr, 240, 2640, 375, 375},
            {&choiceBoxes[0], "choiceBoxes_0", nullptr, nullptr, 720, 2640, 6855, 495},
            {&answerOptions[0], "answerOptions_0", nullptr, nullptr, 7800, 2760, 255, 255},
            {&answerChecks[0], "answerChecks_0", nullptr, nullptr, 7800, 2760, 255, 255},
            {&choiceLabels[1], "choiceLabels_1", "B", nullptr, 240, 3360, 375, 375},
            {&choiceBoxes[1], "choiceBoxes_1", nullptr, nullptr, 720, 3360, 6855, 495},
            {&answerOptions[1], "answerOptions_1", nullptr, nullptr, 7800, 3480, 255, 255},
            {&answerChecks[1], "answerChecks_1", nullptr, nullptr, 7800, 3480, 255, 255},
            {&choiceLabels[2], "choiceLabels_2", "C", nullptr, 240, 4080, 375, 375},
            {&choiceBoxes[2], "choiceBoxes_2", nullptr, nullptr, 720, 4080, 6855, 495},
            {&answerOptions[2], "answerOptions_2", nullptr, nullptr, 7800, 4200, 255, 255},
            {&answerChecks[2], "answerChecks_2", nullptr, nullptr, 7800, 4200, 255, 255},
            {&choiceLabels[3], "choiceLabels_3", "D", nullptr, 240, 4920, 375, 375},
            {&choiceBoxes[3], "choiceBoxes_3", nullptr, nullptr, 720, 4800, 6855, 495},
            {&answerOptions[3], "answerOptions_3", nullptr, nullptr, 7800, 4920, 255, 255},
            {&answerChecks[3], "answerChecks_3", nullptr, nullptr, 7800, 4920, 255, 255},
            {&choiceLabels[4], "choiceLabels_4", "E", nullptr, 240, 5640, 375, 375},
            {&choiceBoxes[4], "choiceBoxes_4", nullptr, nullptr, 720, 5520, 6855, 495},
            {&answerOptions[4], "answerOptions_4", nullptr, nullptr, 7800, 5640, 255, 255},
            {&answerChecks[4], "answerChecks_4", nullptr, nullptr, 7800, 5640, 255, 255},
            {&explanationLabel, "explanationLabel",
             QT_TRANSLATE_NOOP("QuestionEditor", "Explanation"), nullptr, 720, 6240, 2055, 255},
            {&explanationBox, "explanationBox", nullptr,
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "Enter an explanation to the answer for this question"),
             720, 6480, 6855, 1095},
            {&typeFrame, "typeFrame", QT_TRANSLATE_NOOP("QuestionEditor", "Type"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Select the type of question"), 7920, 360, 1455,
             2055},
            {&typeOptions[0], "typeOptions_0", QT_TRANSLATE_NOOP("QuestionEditor", "Multi C"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Multiple choices with one answer"), 240, 360,
             1095, 255, &typeFrame},
            {&typeOptions[1], "typeOptions_1", QT_TRANSLATE_NOOP("QuestionEditor", "Multi A"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Multiple choices with multiple answers"), 240,
             720, 1095, 255, &typeFrame},
            {&typeOptions[2], "typeOptions_2", QT_TRANSLATE_NOOP("QuestionEditor", "Fill Blank"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Fill in the blank question"), 240, 1080, 1095,
             255, &typeFrame},
            {&typeOptions[3], "typeOptions_3", QT_TRANSLATE_NOOP("QuestionEditor", "T or F"),
             QT_TRANSLATE_NOOP("QuestionEditor", "True or False"), 240, 1440, 1095, 255,
             &typeFrame},
            // The double blank in "properties,  such as" is as the window has always shown it.
            {&propertiesButton, "propertiesButton",
             QT_TRANSLATE_NOOP("QuestionEditor", "&Properties"),
             QT_TRANSLATE_NOOP(
                 "QuestionEditor",
                 "Edit the exam's properties,  such as name, author and passing mark"),
             8160, 2520, 1215, 495},
            {&pictureButton, "pictureButton", QT_TRANSLATE_NOOP("QuestionEditor", "&Picture"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Add a picture file to show during the exam"),
             8160, 3000, 1215, 495},
            {&goButton, "goButton", QT_TRANSLATE_NOOP("QuestionEditor", "GO"),
             QT_TRANSLATE_NOOP(
                 "QuestionEditor",
                 "Enter the number of the question you want to view in the box to the "
                 "left, then select \"GO\""),
             8880, 3600, 495, 375},
            {&backButton, "backButton", "<<", QT_TRANSLATE_NOOP("QuestionEditor", "Back"), 8160,
             4080, 615, 495},
            {&forwardButton, "forwardButton", ">>", QT_TRANSLATE_NOOP("QuestionEditor", "Forward"),
             8760, 4080, 615, 495},
            {&storeButton, "storeButton", QT_TRANSLATE_NOOP("QuestionEditor", "&Edit"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Edit the changes made to the current question. "),
             8160, 4680, 1215, 495},
            {&addButton, "addButton", QT_TRANSLATE_NOOP("QuestionEditor", "&Add"),
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "Add the current questions data into a new question of the exam."),
             8160, 5280, 1215, 495},
            {&clearButton, "clearButton", QT_TRANSLATE_NOOP("QuestionEditor", "&New"),
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "Create a new question. This button will clear all fields."),
             8160, 5880, 1215, 495},
            {&saveButton, "saveButton", QT_TRANSLATE_NOOP("QuestionEditor", "&Save"),
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "Save the current exam questions into the exam file"),
             8160, 6480, 1215, 495},
            {&exitButton, "exitButton", QT_TRANSLATE_NOOP("QuestionEditor", "E&xit"),
             QT_TRANSLATE_NOOP("QuestionEditor", "Exit this exam"), 8160, 7080, 1215, 495},
            {&goBox, "goBox", nullptr,
             QT_TRANSLATE_NOOP(
                 "QuestionEditor",
                 "Enter the number of the question you wish to view, then select \"GO\""),
             8160, 3600, 615, 375},
            // Beside the designed controls, in the free end of the top line. Made
            // last, so that the text field the box makes when it turns editable
            // follows it in the Tab chain and setTabOrder moves the two together.
            {&topicLabel, "topicLabel", QT_TRANSLATE_NOOP("QuestionEditor", "&Topic"), nullptr,
             3360, 105, 735, 240},
            {&topicBox, "topicBox", nullptr,
             QT_TRANSLATE_NOOP("QuestionEditor",
                               "The question's topic: its levels joined by \"/\", as in "
                               "Networks/Routing"),
             4140, 45, 3435, 300},
        });
    // The completer calls below need the line edit and completer that an editable combo box has,
    // so this call must come before them.
    topicBox->setEditable(true);

    // Both boxes share one cap, which the static_assert near the top guards.
    questionBox->setMaxLength(kTextMax);
    explanationBox->setMaxLength(kTextMax);
    // A label whose text has an & shortcut moves focus to its buddy; Alt+T, from "&Topic", reaches
    // topicBox.
    questionLabel->setBuddy(questionBox);
    fillLabel->setBuddy(fillAnswerBox);
    explanationLabel->setBuddy(explanationBox);
    topicLabel->setBuddy(topicBox);
    // Typed in file form, the form the topics file and the command line use;
    // the list completes any part of a topic.
    topicBox->setInsertPolicy(QComboBox::NoInsert);
    // With popup completion, matching anywhere in the text and ignoring case, typing "rout" offers
    // "Networks/Routing".
    topicBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    topicBox->completer()->setFilterMode(Qt::MatchContains);
    topicBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The true-or-false and fill-in controls start hidden, the multiple-choice layout; load then
    // turns Multi C on, and applyTypeLayout sets visibility from then on.
    trueFalseLabel->hide();
    fillLabel->hide();
    fillAnswerBox->hide();
    for (QRadioButton* b : trueFalseOptions) b->hide();

    // The five answer options and the two true-or-false options are one group.
    answerGroup_ = new QButtonGroup(this);
    // Answer checks stay hidden until Multi A is chosen; answer options show for Multi C.
    for (int i = 0; i < 5; ++i) {
        choiceLabels[i]->setBuddy(choiceBoxes[i]);
        answerOptions[i]->setAccessibleName(kLetters[i]);
        // A QButtonGroup is exclusive by default, so at most one of the seven answer buttons (A to
        // E, True, False) is on at a time, whatever the layout shows.
        answerGroup_->addButton(answerOptions[i]);
        answerChecks[i]->setAccessibleName(kLetters[i]);
        answerChecks[i]->hide();
    }
    for (QRadioButton* b : trueFalseOptions) answerGroup_->addButton(b);

    // Exclusive too: turning one type on turns the one before off, and that toggled(false) is
    // ignored in connectHandlers.
    typeGroup_ = new QButtonGroup(this);
    for (QRadioButton* option : typeOptions) {
        option->setFont(twips::arial(9));
        typeGroup_->addButton(option);
    }
    // The editor starts on the first question, so nothing lies behind it; the move handlers enable
    // Back again.
    backButton->setEnabled(false);
    // The go box has no label, so its tooltip doubles as its accessible name.
    goBox->setAccessibleName(goBox->toolTip());

    // Tab order follows the design's reading order.
    QWidget* order[] = {questionBox,
                        topicBox,
                        fillAnswerBox,
                        trueFalseOptions[1],
                        trueFalseOptions[0],
                        choiceBoxes[0],
                        answerOptions[0],
                        answerChecks[0],
                        choiceBoxes[1],
                        answerOptions[1],
                        answerChecks[1],
                        choiceBoxes[2],
                        answerOptions[2],
                        answerChecks[2],
                        choiceBoxes[3],
                        answerOptions[3],
                        answerChecks[3],
                        choiceBoxes[4],
                        answerOptions[4],
                        answerChecks[4],
                        explanationBox,
                        typeOptions[0],
                        typeOptions[1],
                        typeOptions[2],
                        typeOptions[3],
                        propertiesButton,
                        pictureButton,
                        goBox,
                        goButton,
                        backButton,
                        forwardButton,
                        storeButton,
                        addButton,
                        clearButton,
                        saveButton,
                        exitButton};
    // Links each control to the next: questionBox to topicBox, topicBox to fillAnswerBox, and so
    // on to exitButton. Qt skips hidden controls when Tab moves, so the order holds in every
    // layout.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    a11y::describeByTooltips(this);
    a11y::nameByLabels(this);
    a11y::keepTextKeys(this);
}

// Code that sets a text raises its change like an edit does; turning an option
// on or changing a check box raises its click; turning an option off raises
// nothing. Qt's textChanged and toggled signals follow the same rules once
// toggled(false) of the options is ignored.
void QuestionEditor::connectHandlers() {
    connect(questionBox, &QPlainTextEdit::textChanged, this, &QuestionEditor::markChanged);
    connect(explanationBox, &QPlainTextEdit::textChanged, this, &QuestionEditor::markChanged);
    connect(fillAnswerBox, &QLineEdit::textChanged, this, &QuestionEditor::markChanged);
    // editTextChanged fires on setEditText and on clear() as well as on typing; listTopics and
    // showQuestion set showing_ around those calls so that they mark nothing.
    connect(topicBox, &QComboBox::editTextChanged, this, &QuestionEditor::markChanged);
    for (int i = 0; i < 5; ++i) {
        connect(choiceBoxes[i], &QLineEdit::textChanged, this, &QuestionEditor::markChanged);
        // A screen reader hears the answer control with its choice: "A: Two".
        connect(choiceBoxes[i], &QLineEdit::textChanged, this, [this, i](const QString& choice) {
            answerOptions[i]->setAccessibleName(a11y::choiceName(kLetters[i], choice));
            answerChecks[i]->setAccessibleName(a11y::choiceName(kLetters[i], choice));
        });
        // In the exclusive group, moving the answer from A to B raises toggled(false) on A and
        // toggled(true) on B; only the second marks the question.
        connect(answerOptions[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) markChanged();
        });
        // Check boxes mark the question both ways, on and off.
        connect(answerChecks[i], &QCheckBox::toggled, this, &QuestionEditor::markChanged);
    }
    for (int i = 0; i < 2; ++i) {
        connect(trueFalseOptions[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) markChanged();
        });
    }
    // typeOption indexes typeOptions by the enum's value, so the enum's order must match
    // typeOptions_0 to typeOptions_3 (Multi C, Multi A, Fill Blank, T or F).
    for (exam::QuestionType type : exam::kQuestionTypes) {
        connect(typeOption(type), &QRadioButton::toggled, this, [this, type](bool on) {
            if (on) chooseType(type);
        });
    }
    connect(backButton, &QPushButton::clicked, this, &QuestionEditor::previousQuestion);
    connect(forwardButton, &QPushButton::clicked, this, &QuestionEditor::nextQuestion);
    connect(goButton, &QPushButton::clicked, this, &QuestionEditor::goToQuestion);
    connect(addButton, &QPushButton::clicked, this, &QuestionEditor::addQuestion);
    connect(storeButton, &QPushButton::clicked, this, &QuestionEditor::storeQuestion);
    connect(clearButton, &QPushButton::clicked, this, &QuestionEditor::clearFields);
    connect(saveButton, &QPushButton::clicked, this, &QuestionEditor::saveExam);
    connect(exitButton, &QPushButton::clicked, this, &QuestionEditor::exitEditor);
    connect(propertiesButton, &QPushButton::clicked, this, &QuestionEditor::openProperties);
    connect(pictureButton, &QPushButton::clicked, this, &QuestionEditor::openPictureWindow);
}

// ---- handlers -------------------------------------------------------------

void QuestionEditor::load() {
    {
        // The load shows the first question: nothing has changed yet.
        const QScopedValueRollback quiet(showing_, true);
        // Inside the quiet scope, chooseType only lays out the multiple-choice controls and leaves
        // the session's type as it is. If Multi C is already on, no toggled fires and nothing
        // happens here.
        typeOption(exam::QuestionType::MultipleChoice)->setChecked(true);
    }
    setWindowTitle(tr("Edit Exam: ") + session_.exam().file);
    // The list is built before the first show; listTopics keeps the box's text, and showQuestion
    // then writes the shown question's topic into it.
    listTopics();
    showCount();
    showQuestion();
}

// The fields are checked first, so invalid input is refused before the user is asked about
// unstored changes; a Yes to that question keeps the question on screen.
void QuestionEditor::previousQuestion() {
    if (fieldsRefused()) return;
    if (userStaysToStore()) return;
    // Back goes dark only when the move lands on question 0; if back() did not move, the button
    // stays as it was. Forward is enabled again in either case.
    if (session_.back() == edit::EditSession::Step::Moved && session_.current() == 0) {
        backButton->setEnabled(false);
    }
    forwardButton->setEnabled(true);
    questionBox->setFocus();
    showCount();
    showQuestion();
    // A stored question is shown again, so storing over it is allowed again after New turned it
    // off.
    storeButton->setEnabled(true);
}

void QuestionEditor::nextQuestion() {
    if (fieldsRefused()) return;
    if (userStaysToStore()) return;
    // Forward goes dark when the move lands on exam().last(); in an exam whose last() is 2, going
    // forward from 1 to 2 disables it.
    if (session_.forward() == edit::EditSession::Step::Moved &&
        session_.current() == session_.exam().last()) {
        forwardButton->setEnabled(false);
    }
    backButton->setEnabled(true);
    showQuestion();
    showCount();
    questionBox->setFocus();
    storeButton->setEnabled(true);
}

void QuestionEditor::goToQuestion() {
    if (fieldsRefused()) return;
    if (userStaysToStore()) return;
    // session_.go reads the box's text and tells apart text that is no number, a number with no
    // question, and a question it has moved to.
    const edit::GoNumber go = session_.go(goBox->text());
    switch (go.kind) {
        case edit::GoNumber::NotANumber:
            // Text that is no number is wiped with no message; a number with no question leaves
            // the text in the box for the user to correct.
            goBox->clear();
            break;
        case edit::GoNumber::OutOfRange:
            // "exsists" is the message as users have always seen it.
            platform_.message(this, tr("No question of the number exsists"), tr("No Question"),
                              Platform::Buttons::OK);
            break;
        case edit::GoNumber::Question:
            showQuestion();
            // Both buttons follow the new position: landing on question 0 disables Back, and
            // landing on the last question disables Forward.
            forwardButton->setEnabled(session_.current() < session_.exam().last());
            backButton->setEnabled(session_.current() > 0);
            showCount();
            break;
    }
    // Store is enabled on all three outcomes, including a refused number.
    storeButton->setEnabled(true);
}

void QuestionEditor::addQuestion() {
    // Add does not ask about unstored changes, because the fields on screen are exactly what it
    // adds.
    if (fieldsRefused()) return;
    // The topic is read before add and set after it succeeds, so a full exam gets no topic change;
    // add leaves the box's text as it was typed.
    const exam::TopicPath topic = typedTopic();
    if (session_.add(fields()) == edit::EditSession::AddResult::ExamFull) {
        platform_.message(this,
                          tr("This exam already holds %1 questions, the most an exam "
                             "can hold. The question was not added.")
                              .arg(exam::store::kMaxQuestions),
                          tr("Too Many Questions"), Platform::Buttons::OK);
        // Returning here leaves the fields as typed, so nothing is lost; the user can still store
        // them over the shown question.
        return;
    }
    // Storing the topic before showQuestion makes the topic box show it again straight away.
    storeTopic(topic);
    showQuestion();
    showCount();
    forwardButton->setEnabled(session_.current() < session_.exam().last());
    backButton->setEnabled(session_.current() > 0);
    storeButton->setEnabled(true);
}

void QuestionEditor::storeQuestion() {
    if (fieldsRefused()) return;
    // Writes the fields over the shown question, then its topic, in that order.
    session_.store(fields());
    storeTopic(typedTopic());
}

void QuestionEditor::clearFields() {
    // Runs outside showing_, so any change signal the blanking raises marks the question changed.
    // The type option, the topic box and the picture name stay as they were.
    blankFields();
    countLabel->setText(tr("New Question"));
    // With Store off, the blank fields can only be added as a new question, not stored over the
    // question last shown.
    storeButton->setEnabled(false);
}

// The result is ignored here: a failed write has already been reported inside offerSaveFailed, and
// the editor stays open either way.
void QuestionEditor::saveExam() { offerSaveFailed(); }

// close() goes through closeEvent and mayClose, the same path as the title bar's close box.
void QuestionEditor::exitEditor() { close(); }

void QuestionEditor::openProperties() {
    ExamPropertiesWindow::open(workspace_, platform_, host_, this);
}

void QuestionEditor::openPictureWindow() {
    // Every opening attaches this editor's session again, so the name reaches this editor even
    // when another editor had the window before.
    PictureAttachWindow& window = attachedPictureWindow();
    // Made by this opening (the one before was closed): it loads the question
    // shown, as a freshly opened window does.
    if (!window.holdsName()) window.load();
    window.openModal(this);
}

// A shown question already holds its type in the session; the layout follows
// the option all the same.
void QuestionEditor::chooseType(exam::QuestionType type) {
    // Outside a show, the type the user picks goes to the session at once; during a show, only the
    // layout changes.
    if (!showing_) session_.chooseType(type);
    applyTypeLayout(type);
}

void QuestionEditor::markChanged() {
    // Every handler that marks goes through here, so one flag silences them all while a show or a
    // list rebuild fills the controls.
    if (!showing_) session_.markQuestionDirty();
}

// The title bar's close box leaves the way Exit does, so that stores not yet
// written are never dropped without a word.
void QuestionEditor::closeEvent(QCloseEvent* event) {
    // An ignored event leaves the window open and undeleted; WA_DeleteOnClose acts only on an
    // accepted close.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- procedures -----------------------------------------------------------

void QuestionEditor::showQuestion() {
    // The fields are read before the quiet scope begins, and every control set after this point
    // happens inside it, so showing never marks the question changed.
    const edit::QuestionFields f = session_.shownFields();
    const QScopedValueRollback quiet(showing_, true);
    // Blanking first clears what the question before left, e.g. a check on C, since the loops
    // below only turn things on.
    blankFields();
    questionBox->setText(exam::text::toBoxText(f.question));
    explanationBox->setText(exam::text::toBoxText(f.explanation));
    // attachedPictureWindow also attaches this editor's session, so each show ties the picture
    // window to this editor.
    attachedPictureWindow().showPictureName(session_.pictureName());
    topicBox->setEditText(session_.topic().fileForm());
    // A type code that is none of the four leaves f.type empty: the type option, the blanked
    // fields and the layout then stay as they are.
    if (f.type) {
        // If this type's option is already on, no toggled fires and chooseType does not run; the
        // explicit layout call at the end covers that case.
        typeOption(*f.type)->setChecked(true);
        switch (*f.type) {
            case exam::QuestionType::MultipleChoice:
            case exam::QuestionType::MultipleAnswer:
                for (int i = 0; i < 5; ++i) {
                    setBoxText(choiceBoxes[i], f.choices[i]);
                    // Both answer sets are filled whatever the type; the layout decides which of
                    // them shows.
                    if (f.answers.options[i]) answerOptions[i]->setChecked(true);
                    if (f.answers.checks[i]) answerChecks[i]->setChecked(true);
                }
                break;
            case exam::QuestionType::FillIn:
                setBoxText(fillAnswerBox, f.answers.fill);
                break;
            case exam::QuestionType::TrueFalse:
                (f.answers.tfTrue ? trueFalseOptions[1] : trueFalseOptions[0])->setChecked(true);
                break;
        }
    }
    // A code that is none of the four keeps the layout of the option that was on.
    if (const std::optional<exam::QuestionType> on = checkedType()) applyTypeLayout(*on);
}

void QuestionEditor::blankFields() {
    // The two multi-line boxes are set without the comparison that setBoxText makes for line
    // boxes.
    questionBox->setText(QString());
    explanationBox->setText(QString());
    setBoxText(fillAnswerBox, QString());
    for (QLineEdit* box : choiceBoxes) setBoxText(box, QString());
    // Unchecking the check boxes raises toggled(false), which marks the question unless showing_
    // is set.
    clearAnswerGroup();
    for (QCheckBox* box : answerChecks) box->setChecked(false);
}

void QuestionEditor::listTopics() {
    const QScopedValueRollback quiet(showing_, true);
    // clear() wipes the edit text, so the text shown is kept and put back: "Networks/Routing"
    // stays in the box after the list is rebuilt.
    const QString shown = topicBox->currentText();
    QStringList forms;
    for (const exam::TopicPath& t : session_.topicList()) forms << t.fileForm();
    topicBox->clear();
    topicBox->addItems(forms);
    topicBox->setEditText(shown);
}

exam::TopicPath QuestionEditor::typedTopic() const {
    // For an editable combo box, currentText is what is typed in its line edit, listed or not.
    return exam::TopicPath::fromFileForm(topicBox->currentText());
}

void QuestionEditor::storeTopic(const exam::TopicPath& topic) {
    // The topic is always set, empty or not; the list is rebuilt only for a non-empty topic it
    // does not hold yet.
    session_.setTopic(topic);
    if (!topic.isEmpty() &&
        topicBox->findText(topic.fileForm(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        listTopics();
    }
}

void QuestionEditor::clearAnswerGroup() {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // every button is turned off. The toggled(false) signals this raises are ignored by the
    // handlers.
    answerGroup_->setExclusive(false);
    for (QAbstractButton* b : answerGroup_->buttons()) b->setChecked(false);
    answerGroup_->setExclusive(true);
}

void QuestionEditor::showCount() {
    // current() counts from 0 and the label from 1: current 0 in a 12-question exam shows "1 of
    // 12".
    countLabel->setText(tr("%1 of %2").arg(session_.current() + 1).arg(session_.exam().size()));
}

bool QuestionEditor::userStaysToStore() {
    // The session decides whether there is anything to ask about. A Yes returns true and the
    // caller stays; a No lets it go on.
    if (!session_.mustAskBeforeLeaving()) return false;
    return platform_.message(
               this, tr("Data has been changed, do you wish stop and edit or add this data?"),
               tr("Save your changes"), Platform::Buttons::YesNo) == Platform::Answer::Yes;
}

// Hides and shows only: what the hidden controls hold stays for when their
// layout returns.
void QuestionEditor::applyTypeLayout(exam::QuestionType type) {
    // Choices show for both multiple-choice types; the answer options show only for Multi C and
    // the checks only for Multi A.
    const bool choices = hasChoices(type);
    for (int i = 0; i < 5; ++i) {
        choiceLabels[i]->setVisible(choices);
        choiceBoxes[i]->setVisible(choices);
        answerOptions[i]->setVisible(type == exam::QuestionType::MultipleChoice);
        answerChecks[i]->setVisible(type == exam::QuestionType::MultipleAnswer);
    }
    fillLabel->setVisible(type == exam::QuestionType::FillIn);
    fillAnswerBox->setVisible(type == exam::QuestionType::FillIn);
    trueFalseLabel->setVisible(type == exam::QuestionType::TrueFalse);
    for (QRadioButton* b : trueFalseOptions) b->setVisible(type == exam::QuestionType::TrueFalse);
    a11y::keepOptionsReachable(answerGroup_);
}

QRadioButton* QuestionEditor::typeOption(exam::QuestionType type) const {
    // The enum's value is the index, so typeOptions_0 must be the first type and typeOptions_3 the
    // last.
    return typeOptions[static_cast<std::size_t>(type)];
}

std::optional<exam::QuestionType> QuestionEditor::checkedType() const {
    for (exam::QuestionType type : exam::kQuestionTypes) {
        // Returns the first option found on; the exclusive type group leaves at most one.
        if (typeOption(type)->isChecked()) return type;
    }
    return std::nullopt;
}

edit::QuestionFields QuestionEditor::fields() const {
    // Every control is read, hidden ones too, so the session's check and store also get what a
    // hidden layout still holds, such as choices under a Fill In question.
    edit::QuestionFields f;
    f.type = checkedType();
    f.question = exam::text::fromBoxText(questionBox->text());
    f.explanation = exam::text::fromBoxText(explanationBox->text());
    f.answers.fill = fillAnswerBox->text();
    for (int i = 0; i < 5; ++i) {
        f.choices[i] = choiceBoxes[i]->text();
        f.answers.options[i] = answerOptions[i]->isChecked();
        f.answers.checks[i] = answerChecks[i]->isChecked();
    }
    // Both true-or-false flags are sent, so the session can tell whether either was picked.
    f.answers.tfFalse = trueFalseOptions[0]->isChecked();
    f.answers.tfTrue = trueFalseOptions[1]->isChecked();
    return f;
}

bool QuestionEditor::fieldsRefused() {
    // The session judges the fields; a refusal carries the title and text shown to the user.
    const std::optional<edit::Refusal> refusal = session_.check(fields());
    if (!refusal) return false;
    platform_.message(this, refusal->text, refusal->title, Platform::Buttons::OK);
    // True means the message has been shown and the caller must stop.
    return true;
}

bool QuestionEditor::offerSaveFailed() {
    // Declining tells the session and counts as no failure, so a caller such as mayClose goes on.
    if (platform_.message(this, tr("Save the current exam?"), tr("Save Exam?"),
                          Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        session_.declineSave();
        return false;
    }
    // A failed write leaves the stores waiting to be saved.
    const exam::Status status = workspace_.saveQuestions(session_);
    if (status.ok()) {
        // Raised only after a successful write.
        emit questionsSaved();
        // A topics file left as it was (one from a newer program) is told here.
        if (const std::optional<QString> told = workspace_.takeTopicsMessage()) {
            platform_.message(this, *told, tr("Topics"), Platform::Buttons::OK);
        }
        return false;
    }
    platform_.message(this, status.message(), exam::store::kFileErrorTitle, Platform::Buttons::OK);
    // True only when the write failed; its status message is shown under the file-error title.
    return true;
}

bool QuestionEditor::mayClose() {
    // A Yes to the unstored-changes question keeps the editor open before any save is offered.
    if (userStaysToStore()) return false;
    // A failed write keeps the editor open, with its stores, for another try.
    if (session_.mustSaveBeforeExit() && offerSaveFailed()) return false;
    // Raised on every close that goes ahead, saved or not.
    emit summaryChanged();
    return true;
}

PictureAttachWindow& QuestionEditor::attachedPictureWindow() {
    // The host owns the window and keeps it, hidden, between editors; it is remembered here so
    // that the destructor can detach it.
    PictureAttachWindow& window = host_.pictureAttachWindow();
    window.attach(&session_);
    picture_ = &window;
    return window;
}
