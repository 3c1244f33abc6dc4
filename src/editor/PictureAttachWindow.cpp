// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/PictureAttachWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "core/EditSession.h"
#include "core/Exam.h"
#include "core/TextRules.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/PictureLoader.h"
#include "widgets/PictureViewer.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

PictureAttachWindow::PictureAttachWindow(const Exam& exam, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Dialog), exam_(exam), platform_(platform) {
    setObjectName(QStringLiteral("PictureAttachWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Add Picture"));
    twips::FixSize(this, 4470, 1950);
    setFont(twips::ArialBold());

    PictureFilelbl = Make<QLabel>(this, QStringLiteral("PictureFilelbl"), tr("Picture File Name"));
    twips::Place(PictureFilelbl, 360, 240, 1935, 255);

    PictureFiletxt = Make<QLineEdit>(this, QStringLiteral("PictureFiletxt"));
    PictureFiletxt->setMaxLength(kMaxName);
    PictureFiletxt->setToolTip(
        tr("Enter the path and name of a picture file you wish to include with your question"));
    twips::Place(PictureFiletxt, 360, 600, 3855, 375);
    PictureFilelbl->setBuddy(PictureFiletxt);

    cmdFind = Make<QPushButton>(this, QStringLiteral("cmdFind"), tr("&Find"));
    cmdFind->setToolTip(tr("Locate a picture file to include with the current question"));
    twips::Place(cmdFind, 360, 1200, 1215, 375);

    Viewcmd = Make<QPushButton>(this, QStringLiteral("Viewcmd"), tr("View"));
    Viewcmd->setToolTip(tr("View the picture file listed"));
    twips::Place(Viewcmd, 1680, 1200, 1215, 375);

    Closecmd = Make<QPushButton>(this, QStringLiteral("Closecmd"), tr("&Close"));
    Closecmd->setToolTip(tr("Close this window"));
    twips::Place(Closecmd, 3000, 1200, 1215, 375);

    connect(PictureFiletxt, &QLineEdit::textChanged, this,
            &PictureAttachWindow::PictureFiletxt_Change);
    connect(cmdFind, &QPushButton::clicked, this, &PictureAttachWindow::cmdFind_Click);
    connect(Viewcmd, &QPushButton::clicked, this, &PictureAttachWindow::Viewcmd_Click);
    connect(Closecmd, &QPushButton::clicked, this, &PictureAttachWindow::Closecmd_Click);
    a11y::PrepareWindow(this);
}

void PictureAttachWindow::Detach(const EditSession& session) {
    if (session_ == &session) session_ = nullptr;
}

void PictureAttachWindow::ShowPictureName(const QString& name) {
    const QScopedValueRollback quiet(showing_, true);
    PictureFiletxt->setText(name);
    holdsName_ = true;
}

void PictureAttachWindow::OpenModal(QWidget* owner) {
    // Made by this opening (the one before was closed): it loads the question
    // the editor shows, as a freshly opened window does.
    if (!holdsName_) Form_Load();
    setWindowModality(Qt::ApplicationModal);
    if (owner) move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

// The stored name as it is, trailing blanks included; the box cuts it. The
// change marks the question changed.
void PictureAttachWindow::Form_Load() {
    if (!session_) return;
    PictureFiletxt->setText(
        text::ForDisplay(session_->currentRecord().Field(ExamField::PictureFile)));
    holdsName_ = true;
}

void PictureAttachWindow::PictureFiletxt_Change() {
    if (session_ && !showing_) session_->MarkQuestionDirty();
}

void PictureAttachWindow::cmdFind_Click() {
    if (const auto choice = platform_.OpenFileDialog(this, QString())) {
        picturecdFileTitle_ = choice->name;
    }
    PictureFiletxt->setText(picturecdFileTitle_);
}

void PictureAttachWindow::Viewcmd_Click() {
    if (text::TrimRight(PictureFiletxt->text()).isEmpty()) {
        platform_.Message(this, tr("No picture file selected"), tr("No File"),
                          Platform::Buttons::OK);
        return;
    }
    const QString path = exam_.picturePath(PictureFiletxt->text());
    const std::optional<QPixmap> picture = LoadPicture(platform_, this, path);
    if (!picture) return;
    auto* viewer = new PictureViewer(this);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->setPicture(*picture);
    viewer->show();
}

void PictureAttachWindow::Closecmd_Click() {
    if (session_) session_->SetPictureName(PictureFiletxt->text());
    close();
}
