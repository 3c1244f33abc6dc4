// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/AnswerWindow.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/ExamRecord.h"
#include "core/Scoring.h"
#include "core/TextRules.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

AnswerWindow::AnswerWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AnswerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Show Answer"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    a11y::SetBackAndText(this, Qt::white);
    setFont(twips::ArialBold(9.75));
    resize(twips::Px(7020), twips::Px(4935));

    Answerlbl = Make<QLabel>(this, QStringLiteral("Answerlbl"), tr("Answer:"));
    Answerlbl->setTextFormat(Qt::PlainText);
    twips::Place(Answerlbl, 240, 240, 6375, 375);

    Explaintitlelbl = Make<QLabel>(this, QStringLiteral("Explaintitlelbl"), tr("Explanation"));
    twips::Place(Explaintitlelbl, 240, 840, 1695, 255);

    Explainlbl = Make<QLabel>(this, QStringLiteral("Explainlbl"));
    Explainlbl->setTextFormat(Qt::PlainText);
    Explainlbl->setWordWrap(true);
    Explainlbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Explainlbl->setFrameStyle(QFrame::Box | QFrame::Plain);
    Explainlbl->setAutoFillBackground(true);
    Explainlbl->setBackgroundRole(QPalette::Base);
    Explainlbl->setForegroundRole(QPalette::Text);
    twips::Place(Explainlbl, 240, 1200, 6615, 2895);

    Closecmd = Make<QPushButton>(this, QStringLiteral("Closecmd"), tr("Close"));
    Closecmd->setToolTip(tr("Close this window"));
    twips::Place(Closecmd, 5160, 4440, 1695, 375);
    connect(Closecmd, &QPushButton::clicked, this, &AnswerWindow::Closecmd_Click);
    a11y::PrepareWindow(this);
}

AnswerWindow* AnswerWindow::OpenFor(QWidget* opener, const ExamRecord& q) {
    auto* viewer = new AnswerWindow(opener);
    viewer->Answerlbl->setText(tr("Answer: ") + text::ForDisplay(scoring::CorrectAnswer(q)));
    viewer->Explainlbl->setText(text::ToBoxText(q.Field(ExamField::Explanation)));
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    return viewer;
}

void AnswerWindow::Closecmd_Click() { close(); }
