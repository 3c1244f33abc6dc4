// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"

// Question banks on disk, the one way the main window and the command line
// import and export them. Each step only reports what happened; the caller
// asks its questions, shows its messages and prints its notes.
//
//   import: ReadBank, then WriteImportedExam (Import.h) with the header
//   export: ExportQuestions
namespace interchange {

// How ReadBank decides a source's format.
struct FormatChoice {
    // The format named by the user (the command line's --format): it alone decides.
    std::optional<Format> named = std::nullopt;
    // The format of a source whose extension and content name none (the file
    // dialog's chosen filter).
    std::optional<Format> fallback = std::nullopt;
};

struct BankImport {
    // IoError with the source's path and the system's reason when the source
    // cannot be read, or the reason a package cannot be read whole (damaged,
    // past a limit).
    exam::Status status;
    // None when nothing names the source's format; then nothing is imported.
    std::optional<Format> format;
    // The questions as records, the notes and the counts; no file is written.
    Imported imported;
};

// Reads the question bank at `source` and imports its questions. Without a
// named format, the extension and content decide (SourceFormat), then the
// fallback.
BankImport readBank(const QString& source, const FormatChoice& choice);

struct BankExport {
    // The bank's bytes, the notes and the counts.
    Exported exported;
    // Whether `target` now holds the bank. It is left alone when no question
    // could be exported.
    bool written = false;
    // IoError with the target's path and the system's reason when it could not
    // be written.
    exam::Status status;
};

// Writes the exam's questions to `target` as a bank in `format`, their
// pictures looked for in the exam's folder, with each question's topic from
// `topics` (parallel to the questions; empty for none) and the blueprint's
// Per runs `draws`. The target is replaced whole or not at all.
BankExport exportQuestions(const exam::Exam& exam, Format format, const QString& target,
                           const std::vector<exam::TopicPath>& topics = {},
                           const std::vector<GroupDraw>& draws = {});

}  // namespace interchange
