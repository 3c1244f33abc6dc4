// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ReviewWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/AnswerCoding.h"
#include "core/Exam.h"
#include "core/ExamRun.h"
#include "core/Scoring.h"
#include "core/TextRules.h"
#include "widgets/Access.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/Controls.h"
#include "widgets/PictureLoader.h"
#include "widgets/PictureViewer.h"
#include "widgets/QuestionNavigation.h"
#include "widgets/Twips.h"

const QColor ReviewWindow::kCorrect = QColor(128, 255, 128);
const QColor ReviewWindow::kUnmarked = QColor(255, 255, 255);

ReviewQuestionPanel::ReviewQuestionPanel(QWidget* parent) : QuestionPanel(parent) {
    // The question here is the one reviewed, not the current one.
    Questionlbl->setToolTip(QString());
    fillanswerlbl->setText(tr("Your Answer:"));
    fillanswertxt->setReadOnly(true);
    for (QRadioButton* o : answeropt) o->setEnabled(false);
    for (QCheckBox* c : Answerchk) c->setEnabled(false);

    correctfilltitlelbl =
        Make<QLabel>(this, QStringLiteral("correctfilltitlelbl"), tr("Correct Answer"));
    correctfilltitlelbl->setFont(twips::ArialBlack(12, true));
    // As wide as the "Your Answer:" label above it: the caption is cut at
    // 1935 twips in this font.
    twips::Place(correctfilltitlelbl, 240, 3840, 3015, 375);

    CorrectFillLbl = Make<QLabel>(this, QStringLiteral("CorrectFillLbl"));
    CorrectFillLbl->setFont(twips::ArialBold(9.75));
    CorrectFillLbl->setTextFormat(Qt::PlainText);
    ReviewWindow::SetBackColour(CorrectFillLbl, ReviewWindow::kCorrect);
    twips::Place(CorrectFillLbl, 240, 4320, 9015, 375);
}

void ReviewQuestionPanel::SetTypeLayout(int type) {
    QuestionPanel::SetTypeLayout(type);
    correctfilltitlelbl->setVisible(type == 2);
    CorrectFillLbl->setVisible(type == 2);
}

ReviewWindow::ReviewWindow(const ExamRun& run, qint32 start, Platform& platform, QWidget* parent)
    : QDialog(parent), run_(run), platform_(platform) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam Review"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::FixSize(this, 10605, 7350);

    Notelbl = Make<QLabel>(this, QStringLiteral("Notelbl"), tr("Green = Correct Answer"));
    Notelbl->setFont(twips::ArialBold(9.75));
    SetBackColour(Notelbl, kCorrect);
    twips::Place(Notelbl, 8040, 120, 2295, 255);

    QuestionFra = new ReviewQuestionPanel(this);
    twips::Place(QuestionFra, 240, 360, 10095, 6255);
    twips::Place(QuestionFra->fillanswertxt, 240, 3360, 9015, 375);

    showPicture = MakeButton(this, "showPicture", tr("Show Picture"), tr("View the picture"));
    twips::Place(showPicture, 840, 6840, 1695, 375);
    ShowAnswercmd = MakeButton(this, "ShowAnswercmd", tr("Show Answer"),
                               tr("Show the answer with an explanation"));
    twips::Place(ShowAnswercmd, 2760, 6840, 1695, 375);
    Backcmd = MakeButton(this, "Backcmd", tr("Previous"), tr("Go to the previous question"));
    twips::Place(Backcmd, 4680, 6840, 1575, 375);
    Nextcmd = MakeButton(this, "Nextcmd", tr("Next"), tr("Go to the next question"));
    twips::Place(Nextcmd, 6480, 6840, 1815, 375);
    Endcmd = MakeButton(this, "Endcmd", tr("Close"), tr("Close this window"));
    twips::Place(Endcmd, 8520, 6840, 1695, 375);

    connect(Nextcmd, &QPushButton::clicked, this, &ReviewWindow::Nextcmd_Click);
    connect(Backcmd, &QPushButton::clicked, this, &ReviewWindow::Backcmd_Click);
    connect(Endcmd, &QPushButton::clicked, this, &ReviewWindow::Endcmd_Click);
    connect(ShowAnswercmd, &QPushButton::clicked, this, &ReviewWindow::ShowAnswercmd_Click);
    connect(showPicture, &QPushButton::clicked, this, &ReviewWindow::showPicture_Click);
    for (int i = 0; i < 2; ++i) {
        connect(QuestionFra->tfopt[i], &QRadioButton::clicked, this, [this, i] { tfopt_Click(i); });
    }

    // The review stores nothing before it moves: its answers cannot change.
    nav_ = std::make_unique<QuestionNavigation>(
        run_, start, *QuestionFra, *Nextcmd, *Backcmd,
        QuestionNavigation::Steps{{}, [this](qint32 position) { ShowQuestion(position); }});

    a11y::PrepareWindow(this);
    CentreOnScreen(this);

    Form_Load();
}

QColor ReviewWindow::BackColour(const QWidget* w) {
    return w->palette().color(w->backgroundRole());
}

void ReviewWindow::SetBackColour(QWidget* w, const QColor& colour) {
    // The marks are light colours; a dark desktop's text would vanish on them.
    a11y::SetBackAndText(w, colour);
}

void ReviewWindow::Form_Load() { ShowQuestion(Position()); }

const ExamRecord& ReviewWindow::QuestionAt(qint32 position) const {
    return nav_->QuestionAt(position);
}

void ReviewWindow::ShowQuestion(qint32 position) {
    for (ChoiceLabel* l : QuestionFra->choicelbl) SetBackColour(l, kUnmarked);
    for (QRadioButton* o : QuestionFra->tfopt) SetBackColour(o, kUnmarked);

    const ExamRecord& q = QuestionAt(position);
    const int type = QuestionFra->ShowQuestion(q);
    showPicture->setVisible(Exam::HasPicture(q));

    // The answer key, or the fill-in answer of a fill-in question.
    const QString key = scoring::CorrectAnswer(q);
    auto markLetter = [this](QChar c) {
        if (c >= u'A' && c <= u'E')
            SetBackColour(QuestionFra->choicelbl[c.unicode() - u'A'], kCorrect);
    };
    switch (type) {
        case 0:
            if (!key.isEmpty()) markLetter(key.at(0));
            break;
        case 1:
            for (QChar c : key) markLetter(c);
            break;
        case 2:
            QuestionFra->CorrectFillLbl->setText(text::ForDisplay(text::TrimRight(key)));
            break;
        case 3: {
            const QString k = text::TrimRight(key);
            if (k == QStringLiteral("F")) SetBackColour(QuestionFra->tfopt[0], kCorrect);
            if (k == QStringLiteral("T")) SetBackColour(QuestionFra->tfopt[1], kCorrect);
            break;
        }
        default:
            break;
    }
    RestoreAnswer();
}

void ReviewWindow::RestoreAnswer() { nav_->RestoreAnswer(); }

void ReviewWindow::ShowPosition() { nav_->ShowPosition(); }

void ReviewWindow::Nextcmd_Click() { nav_->Next(); }

void ReviewWindow::Backcmd_Click() { nav_->Previous(); }

void ReviewWindow::Endcmd_Click() { close(); }

void ReviewWindow::ShowAnswercmd_Click() { AnswerWindow::OpenFor(this, QuestionAt(Position())); }

void ReviewWindow::showPicture_Click() {
    const QString path = run_.exam().picturePath(QuestionAt(Position()));
    const std::optional<QPixmap> picture = LoadPicture(platform_, this, path);
    if (!picture) return;
    auto* viewer = new PictureViewer(this);
    viewer->SetBackgroundPicture(*picture);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
}

void ReviewWindow::tfopt_Click(int) {
    // The given answer cannot be changed here: whatever was clicked, the
    // options go back to showing it.
    const QString given = text::TrimRight(run_.givenAnswer(Position()));
    QButtonGroup* group = QuestionFra->optionGroup;
    group->setExclusive(false);
    QuestionFra->tfopt[0]->setChecked(given == QStringLiteral("F"));
    QuestionFra->tfopt[1]->setChecked(given == QStringLiteral("T"));
    group->setExclusive(true);
}
