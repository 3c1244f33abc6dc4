// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/ExamPropertiesWindow.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Exam.h"
#include "core/ExamStore.h"
#include "core/HeaderValidation.h"
#include "core/TextRules.h"
#include "editor/EditorHost.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

ExamPropertiesWindow::ExamPropertiesWindow(Exam& exam, Platform& platform, EditorHost& host,
                                           QWidget* parent)
    : QDialog(parent), exam_(exam), platform_(platform) {
    setObjectName(QStringLiteral("ExamPropertiesWindow"));
    setWindowTitle(tr("Exam Properties Information"));
    InitQuandrelResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    setFont(twips::ArialBold());
    resize(twips::Px(5295), twips::Px(6630));
    host.Keep(*this);

    ExamNamelbl = MakeLabel(this, "ExamNamelbl", tr("Exam Name"));
    twips::Place(ExamNamelbl, 360, 600, 1335, 255);
    ExamNametxt = MakeBox(this, "ExamNametxt", tr("Enter the name of the exam"), ExamNamelbl);
    twips::Place(ExamNametxt, 360, 840, 4575, 375);
    AuthorLbl = MakeLabel(this, "AuthorLbl", tr("Author"));
    twips::Place(AuthorLbl, 360, 1320, 1455, 255);
    ExamAuthortxt = MakeBox(this, "ExamAuthortxt", tr("Enter the author's name"), AuthorLbl);
    twips::Place(ExamAuthortxt, 360, 1560, 4575, 375);
    ExamVersionlbl = MakeLabel(this, "ExamVersionlbl", tr("Version"));
    twips::Place(ExamVersionlbl, 360, 2040, 975, 255);
    ExamVersiontxt =
        MakeBox(this, "ExamVersiontxt", tr("Enter a version number of this exam"), ExamVersionlbl);
    twips::Place(ExamVersiontxt, 360, 2280, 4575, 375);
    ExamDesclbl = MakeLabel(this, "ExamDesclbl", tr("Description"));
    twips::Place(ExamDesclbl, 360, 2880, 1095, 255);
    ExamDesctxt = Make<QPlainTextEdit>(this, QStringLiteral("ExamDesctxt"));
    ExamDesctxt->setToolTip(tr("Enter a description of the exam"));
    ExamDesctxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ExamDesctxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ExamDesctxt->setTabChangesFocus(true);
    ExamDesclbl->setBuddy(ExamDesctxt);
    twips::Place(ExamDesctxt, 360, 3120, 4575, 1935);
    // The three short boxes stand further right than first drawn, so that
    // "Passing Score %" and "Time limit (mins)" show whole in Arial bold.
    ExamPassLbl = MakeLabel(this, "ExamPassLbl", tr("Passing Score %"));
    twips::Place(ExamPassLbl, 360, 5280, 1620, 255);
    ExamPasstxt =
        MakeBox(this, "ExamPasstxt", tr("Enter a passing grade between 1 and 99"), ExamPassLbl);
    twips::Place(ExamPasstxt, 2040, 5280, 615, 285);
    NumQuestionslbl = MakeLabel(this, "NumQuestionslbl", tr("# of Qs"));
    twips::Place(NumQuestionslbl, 360, 5640, 1620, 255);
    NumQuestionstxt = MakeBox(this, "NumQuestionstxt",
                              tr("Enter the number of questions that should appear on the exam"),
                              NumQuestionslbl);
    twips::Place(NumQuestionstxt, 2040, 5640, 615, 315);
    Timelimitlbl = MakeLabel(this, "Timelimitlbl", tr("Time limit (mins)"));
    twips::Place(Timelimitlbl, 360, 6000, 1620, 255);
    TimeLimittxt =
        MakeBox(this, "TimeLimittxt", tr("Enter the time limit for this exam in minutes (1 - 300)"),
                Timelimitlbl);
    twips::Place(TimeLimittxt, 2040, 6000, 615, 315);
    Editcmd = MakeButton(this, QStringLiteral("Editcmd"), tr("Edit"),
                         tr("Save the changes made to the exam's properties"));
    Editcmd->setAutoDefault(false);
    twips::Place(Editcmd, 3000, 5400, 1455, 375);
    Closecmd = MakeButton(this, QStringLiteral("Closecmd"), tr("Close"), tr("Close this window"));
    Closecmd->setAutoDefault(false);
    twips::Place(Closecmd, 3000, 5880, 1455, 375);

    for (QLineEdit* box :
         {ExamNametxt, ExamAuthortxt, ExamVersiontxt, ExamPasstxt, NumQuestionstxt, TimeLimittxt}) {
        connect(box, &QLineEdit::textChanged, this, &ExamPropertiesWindow::Box_Change);
    }
    connect(ExamDesctxt, &QPlainTextEdit::textChanged, this, &ExamPropertiesWindow::Box_Change);
    connect(Editcmd, &QPushButton::clicked, this, &ExamPropertiesWindow::Editcmd_Click);
    connect(Closecmd, &QPushButton::clicked, this, &ExamPropertiesWindow::Closecmd_Click);
    a11y::PrepareWindow(this);
}

ExamPropertiesWindow* ExamPropertiesWindow::Open(Exam& exam, Platform& platform, EditorHost& host,
                                                 QWidget* opener, bool saveMode) {
    auto* window = new ExamPropertiesWindow(exam, platform, host, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->SetSaveMode(saveMode);
    window->Form_Load();
    window->show();
    return window;
}

void ExamPropertiesWindow::SetSaveMode(bool saveMode) {
    Editcmd->setText(saveMode ? tr("Save") : tr("Edit"));
    Closecmd->setEnabled(!saveMode);
}

void ExamPropertiesWindow::Form_Load() {
    ExamRecord header;
    const store::Status s = store::ReadHeader(exam_.file, header);
    if (!s.ok()) {
        // The exam keeps the header it held; the boxes start empty.
        fHeaderRec = ExamRecord::Blank();
        fChanged = false;
        platform_.Message(this, store::FileErrorMessage(s), store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return;
    }
    fHeaderRec = header;
    // A file gone since the load keeps the header last read for the next save
    // of the questions to put back.
    if (QFileInfo::exists(exam_.file)) exam_.headerRecord = fHeaderRec;
    const auto shown = [this](ExamField f) { return text::ForDisplay(fHeaderRec.Trimmed(f)); };
    ExamNametxt->setText(shown(header::kName));
    ExamAuthortxt->setText(shown(header::kAuthor));
    ExamVersiontxt->setText(shown(header::kVersion));
    ExamPasstxt->setText(shown(header::kPass));
    ExamDesctxt->setPlainText(text::ToBoxText(fHeaderRec.Trimmed(header::kDescription)));
    NumQuestionstxt->setText(shown(header::kQuestionsOnExam));
    TimeLimittxt->setText(shown(header::kTimeLimit));
    // Filling the boxes raised their change events.
    fChanged = false;
}

void ExamPropertiesWindow::Box_Change() { fChanged = true; }

bool ExamPropertiesWindow::ValidateHeader() {
    const auto refusal = CheckHeader(
        {ExamNametxt->text(), ExamAuthortxt->text(), ExamVersiontxt->text(), BoxText(ExamDesctxt),
         ExamPasstxt->text(), NumQuestionstxt->text(), TimeLimittxt->text()});
    if (!refusal) return true;
    platform_.Message(this, refusal->message, refusal->title, Platform::Buttons::OK);
    return false;
}

void ExamPropertiesWindow::Editcmd_Click() {
    if (!ValidateHeader()) return;
    ExamRecord record = fHeaderRec;
    record.SetField(header::kName, ExamNametxt->text());
    record.SetField(header::kAuthor, ExamAuthortxt->text());
    record.SetField(header::kVersion, ExamVersiontxt->text());
    record.SetField(header::kPass, ExamPasstxt->text());
    record.SetField(header::kDescription, text::FromBoxText(BoxText(ExamDesctxt)));
    record.SetField(header::kQuestionsOnExam, NumQuestionstxt->text());
    record.SetField(header::kTimeLimit, TimeLimittxt->text());

    const store::Status s = store::WriteHeader(exam_.file, record);
    if (!s.ok()) {
        // The window stays open with everything typed, so the user can try again.
        platform_.Message(this, store::FileErrorMessage(s), store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return;
    }
    fHeaderRec = record;
    exam_.headerRecord = record;
    emit summaryChanged();
    saved_ = true;
    accept();
}

void ExamPropertiesWindow::Closecmd_Click() {
    if (fChanged) {
        const Platform::Answer answer =
            platform_.Message(this, tr("Changes have been made. Save those changes?"),
                              tr("Changes"), Platform::Buttons::YesNo);
        if (answer == Platform::Answer::Yes) {
            Editcmd_Click();
            // A refused save shows its message once more and keeps the window.
            if (!saved_) ValidateHeader();
            return;
        }
        fChanged = false;
    }
    reject();
}

void ExamPropertiesWindow::keyPressEvent(QKeyEvent* event) {
    // Esc does not leave the window: it closes only through its buttons or its frame.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
