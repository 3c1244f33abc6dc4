// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include "core/FieldLimits.h"

class QLabel;
class QLineEdit;
class QPushButton;

struct GlobalData;
struct Exam;
class Platform;

// Names a picture file for the question shown in the editor. The name is
// relative to the exam file's folder and at most 25 characters long; Close
// hands it on to gPictureFile, where the editor's next store picks it up.
//
// The constructor runs the load step (Form_Load). The editor's host (the main
// window) creates it hidden when the editor first needs it, to hold the name
// of the question shown, and it outlives the editor; the window deletes itself
// when it closes.
class AddPicturefrm : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxName = limits::kPictureName;

    AddPicturefrm(GlobalData& g, const Exam& exam, Platform& platform, QWidget* parent = nullptr);

    // Shows the window modally, centred on its owner.
    void OpenModal(QWidget* owner);

    // Handlers.
    void Form_Load();
    void PictureFiletxt_Change();
    void cmdFind_Click();
    void Viewcmd_Click();
    void Closecmd_Click();

    // Controls, named as in the design.
    QLabel* PictureFilelbl = nullptr;
    QLineEdit* PictureFiletxt = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* Viewcmd = nullptr;
    QPushButton* Closecmd = nullptr;

  private:
    GlobalData& g_;
    const Exam& exam_;
    Platform& platform_;
    // The file title the dialog returned last; Cancel leaves it as it was.
    QString picturecdFileTitle_;
};
