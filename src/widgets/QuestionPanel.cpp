// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/exam/TextRules.h"
#include "widgets/Access.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"
#include "widgets/WholeTextLabel.h"

namespace {

// Labels that show question data never interpret it as rich text.
void plainText(QLabel* label) { label->setTextFormat(Qt::PlainText); }

// The system's window colours: the background and text of an entry field.
void systemColours(QWidget* w) {
    w->setAutoFillBackground(true);
    w->setBackgroundRole(QPalette::Base);
    w->setForegroundRole(QPalette::Text);
}

// What a label shows of a stored field: trailing blanks removed, CRLF line
// breaks as single breaks, nothing after a zero byte.
QString shownText(const exam::ExamRecord& q, exam::ExamField f) {
    return exam::text::toBoxText(q.trimmed(f));
}

}  // namespace

QuestionPanel::QuestionPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("questionFrame"));
    setTitle(tr("Question"));
    setFont(twips::arialBlack(12, false));
    a11y::setBackAndText(this, Qt::white);

    // Shown only while the question is taller than the frame. The frame
    // itself takes the keys that scroll it, so the bar needs no focus.
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this] { placeControls(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && isAncestorOf(now)) showFocused(now);
    });

    // Each choice's row: its letter, its text (the first line level with the
    // letter; a long choice goes on over as many lines as it takes, and the
    // rows below move down) and the option and box that answer it, one over
    // the other. The letters are no words and carry no translation.
    controls::make(
        this, "QuestionPanel",
        {
            // "questions" for the one question shown is intended: the design's tooltip.
            {&questionLabel, "questionLabel", nullptr,
             QT_TRANSLATE_NOOP("QuestionPanel", "Your current questions"), 120, 360, 9855, 2415,
             nullptr, twips::arialBold(9.75)},
            {&letterLabels[0], "letterLabels_0", "A", nullptr, 600, 2880, 375, 375, nullptr,
             twips::arialBlack(12, true)},
            {&choiceLabels[0], "choiceLabels_0", nullptr, nullptr, 960, 2917, 9000, 570, nullptr,
             twips::arial(9.75)},
            {&answerOptions[0], "answerOptions_0", nullptr, nullptr, 240, 3000, 255, 255},
            {&answerBoxes[0], "answerBoxes_0", nullptr, nullptr, 240, 3000, 255, 255},
            {&letterLabels[1], "letterLabels_1", "B", nullptr, 600, 3480, 375, 375, nullptr,
             twips::arialBlack(12, true)},
            {&choiceLabels[1], "choiceLabels_1", nullptr, nullptr, 960, 3517, 9000, 570, nullptr,
             twips::arial(9.75)},
            {&answerOptions[1], "answerOptions_1", nullptr, nullptr, 240, 3570, 255, 255},
            {&answerBoxes[1], "answerBoxes_1", nullptr, nullptr, 240, 3570, 255, 255},
            {&letterLabels[2], "letterLabels_2", "C", nullptr, 600, 4080, 375, 375, nullptr,
             twips::arialBlack(12, true)},
            {&choiceLabels[2], "choiceLabels_2", nullptr, nullptr, 960, 4117, 9000, 570, nullptr,
             twips::arial(9.75)},
            {&answerOptions[2], "answerOptions_2", nullptr, nullptr, 240, 4140, 255, 255},
            {&answerBoxes[2], "answerBoxes_2", nullptr, nullptr, 240, 4140, 255, 255},
            {&letterLabels[3], "letterLabels_3", "D", nullptr, 600, 4680, 375, 375, nullptr,
             twips::arialBlack(12, true)},
            {&choiceLabels[3], "choiceLabels_3", nullptr, nullptr, 960, 4717, 9000, 570, nullptr,
             twips::arial(9.75)},
            {&answerOptions[3], "answerOptions_3", nullptr, nullptr, 240, 4710, 255, 255},
            {&answerBoxes[3], "answerBoxes_3", nullptr, nullptr, 240, 4710, 255, 255},
            {&letterLabels[4], "letterLabels_4", "E", nullptr, 600, 5280, 375, 375, nullptr,
             twips::arialBlack(12, true)},
            {&choiceLabels[4], "choiceLabels_4", nullptr, nullptr, 960, 5317, 9000, 570, nullptr,
             twips::arial(9.75)},
            {&answerOptions[4], "answerOptions_4", nullptr, nullptr, 240, 5280, 255, 255},
            {&answerBoxes[4], "answerBoxes_4", nullptr, nullptr, 240, 5280, 255, 255},
            {&trueFalseOptions[1], "trueFalseOptions_1", QT_TRANSLATE_NOOP("QuestionPanel", "True"),
             nullptr, 240, 2880, 2535, 495, nullptr, twips::arialBlack(12, true)},
            {&trueFalseOptions[0], "trueFalseOptions_0",
             QT_TRANSLATE_NOOP("QuestionPanel", "False"), nullptr, 240, 3480, 2535, 495, nullptr,
             twips::arialBlack(12, true)},
            {&fillAnswerLabel, "fillAnswerLabel",
             QT_TRANSLATE_NOOP("QuestionPanel", "Fill in the blank"), nullptr, 240, 2880, 3015, 495,
             nullptr, twips::arialBlack(12, true)},
            {&fillAnswerBox, "fillAnswerBox", nullptr, nullptr, 360, 3360, 9015, 375, nullptr,
             QApplication::font()},
        });
    questionLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    questionLabel->setMargin(questionLabel->fontMetrics().horizontalAdvance(u'x') / 2);
    questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    growsWithText(questionLabel);
    plainText(questionLabel);
    systemColours(questionLabel);

    optionGroup = new QButtonGroup(this);
    optionGroup->setObjectName(QStringLiteral("optionGroup"));
    for (int i = 0; i < 5; ++i) {
        const QString letter = exam::answer::letter(i);
        plainText(choiceLabels[i]);
        systemColours(choiceLabels[i]);
        choiceLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        growsWithText(choiceLabels[i]);
        answerOptions[i]->setAccessibleName(letter);
        optionGroup->addButton(answerOptions[i]);
        answerBoxes[i]->setAccessibleName(letter);

        connect(letterLabels[i], &ChoiceLabel::clicked, this, [this, i] { emit choiceClicked(i); });
        connect(choiceLabels[i], &ChoiceLabel::clicked, this, [this, i] { emit choiceClicked(i); });
    }
    for (QRadioButton* b : trueFalseOptions) optionGroup->addButton(b);

    fillAnswerBox->setMaxLength(std::numeric_limits<int>::max());
    fillAnswerLabel->setBuddy(fillAnswerBox);
}

QuestionPanel::~QuestionPanel() {
    // The focus moves while the controls go; the panel no longer follows it.
    disconnect(qApp, nullptr, this, nullptr);
}

void QuestionPanel::clearQuestion() {
    for (QCheckBox* c : answerBoxes) c->setChecked(false);
    // An exclusive group never lets its checked button go.
    optionGroup->setExclusive(false);
    for (QRadioButton* o : answerOptions) o->setChecked(false);
    for (QRadioButton* o : trueFalseOptions) o->setChecked(false);
    optionGroup->setExclusive(true);
    questionLabel->setWholeText(QString());
    fillAnswerBox->clear();
    for (ChoiceLabel* l : choiceLabels) l->setChoice(QString());
    nameChoices();
}

void QuestionPanel::nameChoices() {
    for (int i = 0; i < 5; ++i) {
        const QString name = a11y::choiceName(exam::answer::letter(i), choiceLabels[i]->choice());
        answerOptions[i]->setAccessibleName(name);
        answerBoxes[i]->setAccessibleName(name);
    }
}

void QuestionPanel::numberQuestion(int number) {
    questionLabel->setWholeText(QStringLiteral("(%1) ").arg(number) + questionLabel->wholeText());
    fitQuestion();
}

void QuestionPanel::focusFirstAnswer() {
    std::vector<QWidget*> order{fillAnswerBox};
    for (int i = 0; i < 5; ++i) {
        order.push_back(answerOptions[i]);
        order.push_back(answerBoxes[i]);
    }
    order.push_back(trueFalseOptions[1]);
    // Shown within the panel: the window itself may not be shown yet.
    const auto first = std::find_if(order.begin(), order.end(), [this](QWidget* w) {
        return w->isVisibleTo(this) && w->isEnabled();
    });
    if (first != order.end()) (*first)->setFocus(Qt::OtherFocusReason);
}

void QuestionPanel::checkOption(int index) { answerOptions[index]->setChecked(true); }

void QuestionPanel::toggleBox(int index) {
    QCheckBox* box = answerBoxes[index];
    box->setChecked(!box->isChecked());
}

void QuestionPanel::setTypeLayout(std::optional<exam::QuestionType> type) {
    const bool rows = type && hasChoices(*type);
    for (int i = 0; i < 5; ++i) {
        letterLabels[i]->setVisible(rows);
        choiceLabels[i]->setVisible(rows);
        answerOptions[i]->setVisible(type == exam::QuestionType::MultipleChoice);
        answerBoxes[i]->setVisible(type == exam::QuestionType::MultipleAnswer);
    }
    fillAnswerLabel->setVisible(type == exam::QuestionType::FillIn);
    fillAnswerBox->setVisible(type == exam::QuestionType::FillIn);
    for (QRadioButton* b : trueFalseOptions) b->setVisible(type == exam::QuestionType::TrueFalse);
    a11y::keepOptionsReachable(optionGroup);
}

std::optional<exam::QuestionType> QuestionPanel::showQuestion(const exam::ExamRecord& q) {
    clearQuestion();
    questionLabel->setWholeText(shownText(q, exam::ExamField::QText));
    const std::optional<exam::QuestionType> type = questionTypeOf(q);
    setTypeLayout(type);
    if (type && hasChoices(*type)) {
        for (int i = 0; i < 5; ++i) {
            choiceLabels[i]->setChoice(shownText(q, exam::kChoiceFields[i]));
            if (exam::text::trimRight(choiceLabels[i]->choice()).isEmpty()) {
                choiceLabels[i]->hide();
                letterLabels[i]->hide();
                if (type == exam::QuestionType::MultipleChoice) {
                    answerOptions[i]->hide();
                } else {
                    answerBoxes[i]->hide();
                }
            }
        }
        nameChoices();
    }
    fitQuestion();
    return type;
}

exam::answer::Screen QuestionPanel::readScreen() const {
    exam::answer::Screen s;
    for (int k = 0; k < 5; ++k) {
        s.options[k] = answerOptions[k]->isChecked();
        s.checks[k] = answerBoxes[k]->isChecked();
    }
    s.fill = fillAnswerBox->text();
    s.tfFalse = trueFalseOptions[0]->isChecked();
    s.tfTrue = trueFalseOptions[1]->isChecked();
    return s;
}

void QuestionPanel::putScreen(const exam::answer::Screen& screen) {
    for (int k = 0; k < 5; ++k) {
        if (screen.options[k]) answerOptions[k]->setChecked(true);
        if (screen.checks[k]) answerBoxes[k]->setChecked(true);
    }
    if (!screen.fill.isEmpty()) fillAnswerBox->setText(screen.fill);
    if (screen.tfFalse) trueFalseOptions[0]->setChecked(true);
    if (screen.tfTrue) trueFalseOptions[1]->setChecked(true);
}

void QuestionPanel::growsWithText(WholeTextLabel* label) { growers_.push_back(label); }

void QuestionPanel::keepDesign() {
    if (!places_.empty()) return;
    designedSize_ = size();
    top_ = designedSize_.height();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == bar_ || w->isWindow()) continue;
        places_.push_back({w, w->geometry(), w->geometry(), false});
        top_ = std::min(top_, w->y());
    }
    top_ = std::max(top_, 0);
}

void QuestionPanel::fitQuestion() {
    keepDesign();
    const auto designedOf = [this](const QWidget* w) {
        return std::find_if(places_.begin(), places_.end(),
                            [w](const Place& p) { return p.control == w; })
            ->designed;
    };
    // What each shown label needs beyond its designed height.
    struct Growth {
        const QWidget* label;
        QRect designed;
        int extra;
    };
    std::vector<Growth> growths;
    for (WholeTextLabel* g : growers_) {
        if (g->isHidden()) continue;
        const QRect designed = designedOf(g);
        growths.push_back({g, designed, std::max(0, g->neededHeight() - designed.height())});
    }
    // Every control moves down by what the labels above it grow; the labels
    // themselves grow downwards.
    int designedBottom = 0;
    int bottom = 0;
    for (Place& p : places_) {
        p.laid = p.designed;
        for (const Growth& g : growths) {
            if (g.label == p.control) {
                p.laid.setHeight(p.laid.height() + g.extra);
            } else if (p.designed.top() >= g.designed.top() + g.designed.height()) {
                p.laid.translate(0, g.extra);
            }
        }
        designedBottom = std::max(designedBottom, p.designed.y() + p.designed.height());
        if (!p.control->isHidden()) bottom = std::max(bottom, p.laid.y() + p.laid.height());
    }
    // The room below the lowest designed control is the frame's own, and so
    // is the room of rows hidden for blank choices.
    const int growth = std::max(0, bottom - designedBottom);
    const bool changed = growth != growth_;
    growth_ = growth;
    {
        // A new question starts at its top.
        QSignalBlocker quiet(bar_);
        bar_->setValue(0);
    }
    // The window may resize the frame for the new height first.
    if (changed) emit growthChanged(growth_);
    placeControls();
}

int QuestionPanel::scrollBarRoom() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_) + 2;
}

bool QuestionPanel::scrolls() const {
    return !places_.empty() && designedSize_.height() + growth_ > height();
}

QRect QuestionPanel::shownArea() const {
    const int room = scrolls() ? scrollBarRoom() : 0;
    return QRect(0, top_, width() - room, height() - top_);
}

void QuestionPanel::placeControls() {
    if (places_.empty()) return;
    const bool scrolling = scrolls();
    const int room = scrolling ? scrollBarRoom() : 0;
    // The frame takes the keys that scroll it only while it scrolls, so that
    // Tab passes it by otherwise.
    setFocusPolicy(scrolling ? Qt::StrongFocus : Qt::NoFocus);
    {
        QSignalBlocker quiet(bar_);
        bar_->setRange(0, scrolling ? designedSize_.height() + growth_ - height() : 0);
        bar_->setPageStep(std::max(1, height() - top_));
        bar_->setSingleStep(std::max(1, fontMetrics().lineSpacing()));
    }
    bar_->setVisible(scrolling);
    if (scrolling)
        bar_->setGeometry(width() - room, top_, room - 2, std::max(0, height() - top_ - 2));

    const QRect shown = shownArea();
    for (Place& p : places_) {
        const QRect r = p.laid.translated(0, -bar_->value());
        if (p.control->geometry() != r) p.control->setGeometry(r);
        // A control scrolled partly out of the shown area is cut off at its
        // edge, so that none covers the frame's title.
        const QRect part = r.intersected(shown);
        if (part == r) {
            if (p.cut) p.control->clearMask();
            p.cut = false;
        } else {
            // A region outside the control hides all of it; an empty one
            // would clear the mask.
            p.control->setMask(part.isEmpty() ? QRegion(-1, -1, 1, 1)
                                              : QRegion(part.translated(-r.topLeft())));
            p.cut = true;
        }
    }
}

void QuestionPanel::showFocused(QWidget* control) {
    if (!scrolls()) return;
    QRect want(control->mapTo(this, QPoint(0, 0)), control->size());
    for (int i = 0; i < 5; ++i) {
        if (control == answerOptions[i] || control == answerBoxes[i]) {
            want |= letterLabels[i]->geometry();
            want |= choiceLabels[i]->geometry();
        }
    }
    const QRect area = shownArea();
    if (want.height() > area.height() || want.top() < area.top()) {
        bar_->setValue(bar_->value() + want.top() - area.top());
    } else if (want.bottom() > area.bottom()) {
        bar_->setValue(bar_->value() + want.bottom() - area.bottom());
    }
}

void QuestionPanel::keyPressEvent(QKeyEvent* event) {
    // Keys that no control in the frame took scroll it.
    static const std::pair<int, QAbstractSlider::SliderAction> kActions[] = {
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    if (scrolls() && event->modifiers() == Qt::NoModifier) {
        for (const auto& [key, action] : kActions) {
            if (event->key() == key) {
                bar_->triggerAction(action);
                event->accept();
                return;
            }
        }
    }
    QGroupBox::keyPressEvent(event);
}

void QuestionPanel::wheelEvent(QWheelEvent* event) {
    if (scrolls()) {
        QCoreApplication::sendEvent(bar_, event);
        return;
    }
    QGroupBox::wheelEvent(event);
}

void QuestionPanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    placeControls();
}
