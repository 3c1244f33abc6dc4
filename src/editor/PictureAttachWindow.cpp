// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/PictureAttachWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "core/edit/EditSession.h"
#include "core/exam/Exam.h"
#include "core/exam/TextRules.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/PictureViewer.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

PictureAttachWindow::PictureAttachWindow(const exam::Exam& exam, Platform& platform,
                                         QWidget* parent)
    : QWidget(parent, Qt::Dialog), exam_(exam), platform_(platform) {
    setObjectName(QStringLiteral("PictureAttachWindow"));
    // close() deletes the window, so keepNameAndClose ends its life.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Add Picture"));
    twips::fixSize(this, 4470, 1950);
    setFont(twips::arialBold());

    // The buttons take the window's font, as every control here does.
    controls::make(
        this, "PictureAttachWindow",
        {
            {&pictureNameLabel, "pictureNameLabel",
             QT_TRANSLATE_NOOP("PictureAttachWindow", "Picture File Name"), nullptr, 360, 240, 1935,
             255},
            {&pictureNameBox, "pictureNameBox", nullptr,
             QT_TRANSLATE_NOOP("PictureAttachWindow",
                               "Enter the path and name of a picture file "
                               "you wish to include with your question"),
             360, 600, 3855, 375},
            {&findButton, "findButton", QT_TRANSLATE_NOOP("PictureAttachWindow", "&Find"),
             QT_TRANSLATE_NOOP("PictureAttachWindow",
                               "Locate a picture file to include with the current question"),
             360, 1200, 1215, 375, nullptr, controls::windowFont()},
            {&viewButton, "viewButton", QT_TRANSLATE_NOOP("PictureAttachWindow", "View"),
             QT_TRANSLATE_NOOP("PictureAttachWindow", "View the picture file listed"), 1680, 1200,
             1215, 375, nullptr, controls::windowFont()},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("PictureAttachWindow", "&Close"),
             QT_TRANSLATE_NOOP("PictureAttachWindow", "Close this window"), 3000, 1200, 1215, 375,
             nullptr, controls::windowFont()},
        });
    // QLineEdit cuts any longer text given to setText to this length, which is what load relies
    // on.
    pictureNameBox->setMaxLength(kMaxName);
    pictureNameLabel->setBuddy(pictureNameBox);

    // textChanged fires on programmatic setText calls as well, and showing_ is what keeps
    // showPictureName from marking the question changed.
    connect(pictureNameBox, &QLineEdit::textChanged, this, &PictureAttachWindow::markChanged);
    connect(findButton, &QPushButton::clicked, this, &PictureAttachWindow::findPicture);
    connect(viewButton, &QPushButton::clicked, this, &PictureAttachWindow::viewPicture);
    connect(closeButton, &QPushButton::clicked, this, &PictureAttachWindow::keepNameAndClose);
    a11y::prepareWindow(this);
}

void PictureAttachWindow::detach(const edit::EditSession& session) {
    // Only the session attached now is cleared, so a stale session detaching cannot cut off a
    // newer one.
    if (session_ == &session) session_ = nullptr;
}

void PictureAttachWindow::showPictureName(const QString& name) {
    // showing_ stays true until the function returns and is then set back to its earlier value.
    const QScopedValueRollback quiet(showing_, true);
    pictureNameBox->setText(name);
    holdsName_ = true;
}

void PictureAttachWindow::openModal(QWidget* owner) {
    setWindowModality(Qt::ApplicationModal);
    // The window is moved so its centre falls on the owner's centre; without an owner it keeps its
    // place.
    if (owner) move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

// The stored name as it is, trailing blanks included; the box cuts it. The
// change marks the question changed.
void PictureAttachWindow::load() {
    // With no session attached the box keeps whatever it holds.
    if (!session_) return;
    pictureNameBox->setText(
        exam::text::forDisplay(session_->currentRecord().field(exam::ExamField::PictureFile)));
    holdsName_ = true;
}

void PictureAttachWindow::markChanged() {
    if (session_ && !showing_) session_->markQuestionDirty();
}

void PictureAttachWindow::findPicture() {
    // A cancelled dialog keeps lastChosenName_, so the box is set back to the previous pick, or to
    // empty, and anything typed is replaced.
    if (const auto choice = platform_.openFileDialog(this, QString())) {
        lastChosenName_ = choice->name;
    }
    pictureNameBox->setText(lastChosenName_);
}

void PictureAttachWindow::viewPicture() {
    // A name made only of blanks counts as no name.
    if (exam::text::trimRight(pictureNameBox->text()).isEmpty()) {
        platform_.message(this, tr("No picture file selected"), tr("No File"),
                          Platform::Buttons::OK);
        return;
    }
    // The untrimmed box text is passed to the exam to make the path that is viewed.
    const QString path = exam_.picturePath(pictureNameBox->text());
    PictureViewer::openFor(platform_, this, path, PictureViewer::Placement::Centred);
}

void PictureAttachWindow::keepNameAndClose() {
    // With no session attached the window closes without storing the name.
    if (session_) session_->setPictureName(pictureNameBox->text());
    close();
}
