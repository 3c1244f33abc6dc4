// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// What an import or an export of questions did: the counts, and every note
// with the source line or the question it belongs to.
class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ReportWindow(QWidget* parent = nullptr);

    // Creates the window over `opener`, application-modal and deleted on close,
    // and shows it; the opener then loads the report.
    static ReportWindow* open(QWidget* opener);

    // Fills the window with an import from `source`; `made` is false when no exam was made of it.
    void load(const QString& source, const interchange::Imported& imported, bool made);
    // Fills the window with an export to `target` in `format`; `written` is
    // false when no file was written.
    void load(const QString& target, interchange::Format format,
              const interchange::Exported& exported, bool written);

  private:
    QLabel* summaryLabel = nullptr;
    QPlainTextEdit* notesBox = nullptr;
    QPushButton* okButton = nullptr;

    void showNotes(const std::vector<interchange::Note>& notes, const QString& form);
};
