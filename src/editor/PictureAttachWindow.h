// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include "core/exam/FieldLimits.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace exam {
struct Exam;
}
namespace edit {
class EditSession;
}
class Platform;

// Names a picture file for the question shown in the editor. The name is
// relative to the exam file's folder and at most 25 characters long; Close
// hands it on to the editor's session, where its next store picks it up, and
// typing in the box marks the question changed.
//
// The editor's host (the main window) creates it hidden when the editor first
// needs it, to hold the name of the question shown, and it outlives the
// editor: the editor attaches its session to it and detaches it as it goes.
// The window deletes itself when it closes.
class PictureAttachWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxName = exam::limits::kPictureName;

    PictureAttachWindow(const exam::Exam& exam, Platform& platform, QWidget* parent = nullptr);

    // The session the name goes to; nullptr while no editor is open.
    void attach(edit::EditSession* session) { session_ = session; }
    // Lets go of `session` if it is the one attached: the editor that owns it is going.
    void detach(const edit::EditSession& session);

    // Puts the name of the question the editor shows into the box. Showing a
    // question leaves it unchanged, so this marks nothing.
    void showPictureName(const QString& name);

    // Fills the box with the name stored for the attached session's question.
    void load();
    // Whether the box holds a name yet, from a show or the load.
    bool holdsName() const { return holdsName_; }

    // Shows the window modally, centred on its owner.
    void openModal(QWidget* owner);

    // What the buttons and options do.
    void markChanged();
    void findPicture();
    void viewPicture();
    void keepNameAndClose();

  private:
    // Controls, named for what they do; each one's object name is its member name.
    QLabel* pictureNameLabel = nullptr;
    QLineEdit* pictureNameBox = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* viewButton = nullptr;
    QPushButton* closeButton = nullptr;

    const exam::Exam& exam_;
    Platform& platform_;
    edit::EditSession* session_ = nullptr;
    // Whether the box holds a name, from a show or the load step.
    bool holdsName_ = false;
    // Set while a show fills the box.
    bool showing_ = false;
    // The file title the dialog returned last; Cancel leaves it as it was.
    QString lastChosenName_;
};
