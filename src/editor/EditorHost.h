// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class PictureAttachWindow;
class QuestionEditor;
class ExamPropertiesWindow;

// What the editor and the properties window need from the window that opened
// them, without knowing it: the main window implements it. Each of them reports
// itself once made, so that the host can keep it (Exit closes it) and listen to
// its summaryChanged signal.
class EditorHost {
  public:
    // The picture attachment window, made hidden when none is open. It belongs
    // to the host because it outlives the editor that opens it; each editor
    // attaches its session to it.
    virtual PictureAttachWindow& pictureAttachWindow() = 0;

    virtual void keep(QuestionEditor& editor) = 0;
    virtual void keep(ExamPropertiesWindow& properties) = 0;

  protected:
    ~EditorHost() = default;
};
