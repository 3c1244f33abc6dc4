// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/AnswerWindow.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/exam/ExamRecord.h"
#include "core/exam/TextRules.h"
#include "core/run/Scoring.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

AnswerWindow::AnswerWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AnswerWindow"));
    // openFor makes each viewer with new, and this attribute frees it once it closes, so a caller
    // must not use the returned pointer after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Show Answer"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    a11y::setBackAndText(this, Qt::white);
    setFont(twips::arialBold(9.75));
    // Sizes and places here and in the table rows are in twips; twips::px turns them into pixels.
    resize(twips::px(7020), twips::px(4935));

    // The rows are made in this order, which is also the Tab order, so Close comes last. The
    // explanation label has no caption because load fills it.
    controls::make(
        this, "AnswerWindow",
        {
            {&answerLabel, "answerLabel", QT_TRANSLATE_NOOP("AnswerWindow", "Answer:"), nullptr,
             240, 240, 6375, 375},
            {&explanationTitleLabel, "explanationTitleLabel",
             QT_TRANSLATE_NOOP("AnswerWindow", "Explanation"), nullptr, 240, 840, 1695, 255},
            {&explanationLabel, "explanationLabel", nullptr, nullptr, 240, 1200, 6615, 2895},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("AnswerWindow", "Close"),
             QT_TRANSLATE_NOOP("AnswerWindow", "Close this window"), 5160, 4440, 1695, 375, nullptr,
             controls::windowFont()},
        });
    // Plain text, so an answer or explanation holding characters such as < is shown as written and
    // not read as rich text.
    answerLabel->setTextFormat(Qt::PlainText);
    explanationLabel->setTextFormat(Qt::PlainText);
    explanationLabel->setWordWrap(true);
    explanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanationLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Filling with the Base role draws the explanation on the palette's text-box background inside
    // its box frame, not on the window's white.
    explanationLabel->setAutoFillBackground(true);
    explanationLabel->setBackgroundRole(QPalette::Base);
    explanationLabel->setForegroundRole(QPalette::Text);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    a11y::prepareWindow(this);
}

// load runs before show, so the window never appears empty. Application modality blocks input to
// every other window of the program until this one closes.
AnswerWindow* AnswerWindow::openFor(QWidget* opener, const exam::ExamRecord& q) {
    auto* viewer = new AnswerWindow(opener);
    viewer->load(q);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    return viewer;
}

void AnswerWindow::load(const exam::ExamRecord& q) {
    // This replaces the table's caption: the translated prefix followed by
    // run::scoring::correctAnswer for this question, passed through forDisplay.
    answerLabel->setText(tr("Answer: ") + exam::text::forDisplay(run::scoring::correctAnswer(q)));
    // The explanation field goes through toBoxText before it is shown in the word-wrapped box.
    explanationLabel->setText(exam::text::toBoxText(q.field(exam::ExamField::Explanation)));
}
