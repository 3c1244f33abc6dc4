// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "core/exam/Exam.h"
#include "core/exam/Status.h"
#include "core/interchange/BankFiles.h"
#include "core/workspace/ExamWorkspace.h"

namespace workspace {

// Import: a question bank made into a new exam of the workspace. The flow
// reads the bank, and keeps what each step found and says which comes next;
// the main window shows that step (a file dialog, a message, the properties
// window, the report) and hands the user's answer back. Nothing is written
// until the properties of the staged exam are saved.
class ImportFlow {
  public:
    // What the window shows next.
    enum class Step {
        Done,            // nothing: the user stopped, or the flow has ended
        FileFailure,     // failure(): the bank could not be read, or the exam not written
        UnknownFormat,   // nothing names the bank's format
        NothingToSave,   // the report of a bank with no question to import
        ChooseTarget,    // where the exam goes, suggestedTarget() offered
        ConfirmReplace,  // target() exists already: may it be replaced?
        EditProperties,  // the staged exam's properties, saved or not
        Imported,        // the exam written: how loading it went, then the report
    };

    explicit ImportFlow(ExamWorkspace& workspace);
    ImportFlow(const ImportFlow&) = delete;
    ImportFlow& operator=(const ImportFlow&) = delete;

    // Reads the bank at `source`, which the user knows as `name`; `fallback`
    // names the format of a file whose extension and content tell nothing.
    Step read(const QString& source, const QString& name,
              std::optional<interchange::Format> fallback);
    // The exam file typed for the new exam, none when the user stopped. Load
    // lists only .dat files: a name without that extension gets it.
    Step chooseTarget(const std::optional<QString>& typed);
    // Whether the user agreed to replace the target.
    Step confirmReplace(bool agreed);
    // Once the properties window has closed, saved or not.
    Step finish(bool saved);

    const QString& source() const { return source_; }
    const QString& sourceName() const { return sourceName_; }
    // The exam beside its bank, under the bank's name.
    QString suggestedTarget() const;
    const QString& target() const { return target_; }
    QString targetName() const;
    const exam::Status& failure() const { return failure_; }
    // What the bank gave, as the report shows it: once read, and again once
    // the exam is written.
    const interchange::Imported& imported() const { return imported_; }
    // How loading the exam went, once it is written.
    const LoadResult& loaded() const { return loaded_; }

  private:
    Step stage();

    ExamWorkspace& workspace_;
    QString source_;
    QString sourceName_;
    QString target_;
    interchange::Imported imported_;
    exam::Status failure_;
    LoadResult loaded_;
};

}  // namespace workspace
