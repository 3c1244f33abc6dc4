// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ReviewWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/exam/QuestionType.h"
#include "core/exam/TextRules.h"
#include "core/run/ExamRun.h"
#include "core/run/Scoring.h"
#include "widgets/Access.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/PictureViewer.h"
#include "widgets/QuestionNavigation.h"
#include "widgets/QuestionRoom.h"
#include "widgets/Twips.h"
#include "widgets/WholeTextLabel.h"

namespace {

// kCorrect marks the right answers and the note label. kUnmarked resets every mark before each
// question, because one panel is reused as the review moves.
const QColor kCorrect(128, 255, 128);   // light green
const QColor kUnmarked(255, 255, 255);  // white

}  // namespace

// The answer controls are made read-only or disabled so the given answer cannot change. The
// true/false options stay enabled, but keepGivenTrueFalse undoes any click on them.
ReviewQuestionPanel::ReviewQuestionPanel(QWidget* parent) : QuestionPanel(parent) {
    // The question here is the one reviewed, not the current one.
    questionLabel->setToolTip(QString());
    fillAnswerLabel->setText(tr("Your Answer:"));
    fillAnswerBox->setReadOnly(true);
    // The answer box sits at 3360 twips, above the correct-answer title at 3840 and its text at
    // 4320.
    twips::place(fillAnswerBox, 240, 3360, 9015, 375);
    for (QRadioButton* o : answerOptions) o->setEnabled(false);
    for (QCheckBox* c : answerBoxes) c->setEnabled(false);

    controls::make(this, "ReviewQuestionPanel",
                   {
                       // As wide as the "Your Answer:" label above it: the caption is cut
                       // at 1935 twips in this font.
                       {&correctFillTitleLabel, "correctFillTitleLabel",
                        QT_TRANSLATE_NOOP("ReviewQuestionPanel", "Correct Answer"), nullptr, 240,
                        3840, 3015, 375, nullptr, twips::arialBlack(12, true)},
                       {&correctFillLabel, "correctFillLabel", nullptr, nullptr, 240, 4320, 9015,
                        375, nullptr, twips::arialBold(9.75)},
                   });
    correctFillLabel->setTextFormat(Qt::PlainText);
    growsWithText(correctFillLabel);
    ReviewWindow::setBackColour(correctFillLabel, kCorrect);

    // Option 0 is False and option 1 is True, matching keepTrueFalse and showMarked.
    for (int i = 0; i < 2; ++i) {
        connect(trueFalseOptions[i], &QRadioButton::clicked, this,
                [this, i] { emit trueFalseClicked(i); });
    }
}

// The correct-answer labels show only for fill-in questions. They are hidden when the type is
// unknown.
void ReviewQuestionPanel::setTypeLayout(std::optional<exam::QuestionType> type) {
    QuestionPanel::setTypeLayout(type);
    correctFillTitleLabel->setVisible(type == exam::QuestionType::FillIn);
    correctFillLabel->setVisible(type == exam::QuestionType::FillIn);
}

// Marks from the previous question are cleared first. A record with no recognised type is left
// unmarked.
void ReviewQuestionPanel::showMarked(const exam::ExamRecord& q) {
    for (ChoiceLabel* l : choiceLabels) ReviewWindow::setBackColour(l, kUnmarked);
    for (QRadioButton* o : trueFalseOptions) ReviewWindow::setBackColour(o, kUnmarked);

    const std::optional<exam::QuestionType> type = showQuestion(q);
    if (!type) return;
    // The answer key, or the fill-in answer of a fill-in question.
    const QString key = run::scoring::correctAnswer(q);
    // A to E map to choice labels 0 to 4; for example, C marks label 2. Other characters are
    // ignored.
    auto markLetter = [this](QChar c) {
        if (c >= u'A' && c <= u'E')
            ReviewWindow::setBackColour(choiceLabels[c.unicode() - u'A'], kCorrect);
    };
    switch (*type) {
        case exam::QuestionType::MultipleChoice:
            // Only the key's first character counts, so "B" marks the second choice.
            if (!key.isEmpty()) markLetter(key.at(0));
            break;
        case exam::QuestionType::MultipleAnswer:
            // Each letter of the key is marked, so "ACE" marks labels 0, 2 and 4.
            for (QChar c : key) markLetter(c);
            break;
        case exam::QuestionType::FillIn:
            correctFillLabel->setWholeText(exam::text::forDisplay(exam::text::trimRight(key)));
            break;
        case exam::QuestionType::TrueFalse: {
            // Trailing blanks are trimmed, so "T " still marks True. Any key other than F or T
            // marks neither option.
            const QString k = exam::text::trimRight(key);
            if (k == QStringLiteral("F"))
                ReviewWindow::setBackColour(trueFalseOptions[0], kCorrect);
            if (k == QStringLiteral("T"))
                ReviewWindow::setBackColour(trueFalseOptions[1], kCorrect);
            break;
        }
    }
    // The correct fill-in answer may need more room than its label.
    fitQuestion();
}

// Exclusivity is lifted so both options can be unchecked when the given answer is neither F nor T.
// It is restored afterwards.
void ReviewQuestionPanel::keepTrueFalse(const QString& given) {
    optionGroup->setExclusive(false);
    trueFalseOptions[0]->setChecked(given == QStringLiteral("F"));
    trueFalseOptions[1]->setChecked(given == QStringLiteral("T"));
    optionGroup->setExclusive(true);
}

ReviewWindow::ReviewWindow(const run::ExamRun& run, qint32 start, Platform& platform,
                           QWidget* parent)
    : QDialog(parent), run_(run), platform_(platform) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam Review"));
    // The window gets only a title, a system menu and a close box, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::fixSize(this, 10605, 7350);

    controls::make(
        this, "ReviewWindow",
        {
            {&noteLabel, "noteLabel", QT_TRANSLATE_NOOP("ReviewWindow", "Green = Correct Answer"),
             nullptr, 8040, 120, 2295, 255, nullptr, twips::arialBold(9.75)},
            {&questionFrame, "questionFrame", nullptr, nullptr, 240, 360, 10095, 6255},
            {&showPictureButton, "showPictureButton",
             QT_TRANSLATE_NOOP("ReviewWindow", "Show Picture"),
             QT_TRANSLATE_NOOP("ReviewWindow", "View the picture"), 840, 6840, 1695, 375},
            {&showAnswerButton, "showAnswerButton",
             QT_TRANSLATE_NOOP("ReviewWindow", "Show Answer"),
             QT_TRANSLATE_NOOP("ReviewWindow", "Show the answer with an explanation"), 2760, 6840,
             1695, 375},
            {&previousButton, "previousButton", QT_TRANSLATE_NOOP("ReviewWindow", "Previous"),
             QT_TRANSLATE_NOOP("ReviewWindow", "Go to the previous question"), 4680, 6840, 1575,
             375},
            {&nextButton, "nextButton", QT_TRANSLATE_NOOP("ReviewWindow", "Next"),
             QT_TRANSLATE_NOOP("ReviewWindow", "Go to the next question"), 6480, 6840, 1815, 375},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("ReviewWindow", "Close"),
             QT_TRANSLATE_NOOP("ReviewWindow", "Close this window"), 8520, 6840, 1695, 375},
        });
    setBackColour(noteLabel, kCorrect);

    connect(nextButton, &QPushButton::clicked, this, &ReviewWindow::nextQuestion);
    connect(previousButton, &QPushButton::clicked, this, &ReviewWindow::previousQuestion);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(showAnswerButton, &QPushButton::clicked, this, &ReviewWindow::showAnswer);
    connect(showPictureButton, &QPushButton::clicked, this, &ReviewWindow::showPicture);
    // A click on a true/false option is routed back to the given answer, which keepGivenTrueFalse
    // shows again.
    connect(questionFrame, &ReviewQuestionPanel::trueFalseClicked, this,
            &ReviewWindow::keepGivenTrueFalse);
    // A question that needs more room than designed makes the window taller.
    growWithQuestion(this, questionFrame);

    // The review stores nothing before it moves: its answers cannot change.
    nav_ = std::make_unique<QuestionNavigation>(
        run_, start, *questionFrame, *nextButton, *previousButton,
        QuestionNavigation::Steps{{}, [this](qint32 position) { showQuestion(position); }});

    a11y::prepareWindow(this);
    centreOnScreen(this);
}

// The colour is read from the palette entry for the widget's background role, the one
// setBackColour sets.
QColor ReviewWindow::backColour(const QWidget* w) {
    return w->palette().color(w->backgroundRole());
}

void ReviewWindow::setBackColour(QWidget* w, const QColor& colour) {
    // The marks are light colours; a dark desktop's text would vanish on them.
    a11y::setBackAndText(w, colour);
}

// Shows the question at the start position. The results window calls it after construction and
// before show.
void ReviewWindow::load() { showQuestion(position()); }

const exam::ExamRecord& ReviewWindow::questionAt(qint32 position) const {
    return nav_->questionAt(position);
}

// This is what nav_ calls on each move, as well as load. The panel is marked and the picture
// button set before the given answer is restored.
void ReviewWindow::showQuestion(qint32 position) {
    const exam::ExamRecord& q = questionAt(position);
    questionFrame->showMarked(q);
    showPictureButton->setVisible(exam::Exam::hasPicture(q));
    restoreAnswer();
}

void ReviewWindow::restoreAnswer() { nav_->restoreAnswer(); }

void ReviewWindow::showPosition() { nav_->showPosition(); }

void ReviewWindow::nextQuestion() { nav_->next(); }

void ReviewWindow::previousQuestion() { nav_->previous(); }

// The answer window opens for the question at the current position.
void ReviewWindow::showAnswer() { AnswerWindow::openFor(this, questionAt(position())); }

void ReviewWindow::showPicture() {
    const QString path = run_.exam().picturePath(questionAt(position()));
    PictureViewer::openFor(platform_, this, path, PictureViewer::Placement::Background);
}

// The clicked index is ignored. The trimmed given answer at the current position decides which
// option shows as checked.
void ReviewWindow::keepGivenTrueFalse(int) {
    // The given answer cannot be changed here: whatever was clicked, the
    // options go back to showing it.
    questionFrame->keepTrueFalse(exam::text::trimRight(run_.givenAnswer(position())));
}
