// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

#include "core/exam/Status.h"
#include "core/exam/TopicPath.h"
#include "core/interchange/Import.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"

// The topics file as it goes beside an exam just written: the workspace's
// saves and the command line's import write it the same way.
namespace topics {

enum class Beside {
    Written,    // the file holds the topics given
    NotNeeded,  // no topics and no file: none was made
    KeptNewer,  // a newer program's file is there, and stays as it is
};

// A damaged topics file that a write replaced, kept beside it as it was.
struct DamagedCopy {
    QString path;               // where the copy is; empty when none was made
    std::vector<qint32> lines;  // the lines that could not be read
};

// Writes the topics file beside the exam at `examPath`, for an exam of `keys`
// (those of questions without a topic may be empty). A newer program's file
// is never written over. A damaged one is first copied beside it as it is
// (damagedCopyPathOf), and `copy`, where given, says where; a copy that cannot
// be made leaves it as it is and fails the write. An exam without topics or
// rules gets no file; one that had a file gets it emptied, so that no old
// topic comes back. `beside`, where given, says which it was.
exam::Status writeBeside(const QString& examPath, const std::vector<memory::Key>& keys,
                         const std::vector<exam::TopicPath>& perQuestion,
                         const std::vector<Rule>& rules, Beside* beside = nullptr,
                         DamagedCopy* copy = nullptr);

// The blueprint an import brings: the Per runs its source's groups gave,
// with the At least of each that has one, as rules, when they stand together
// for the imported questions (Blueprint.h). When any is refused, the import keeps its topics
// and brings no rules, and `leftOut` says so.
struct ImportedBlueprint {
    std::vector<Rule> rules;
    bool leftOut = false;
};
ImportedBlueprint importedBlueprint(const interchange::Imported& imported);

// The rules with a Per run, and their At least, as the formats carry them,
// for an export.
std::vector<interchange::GroupDraw> drawsOf(const std::vector<Rule>& rules);

// The same for an exam just imported, with the topics and the blueprint
// (importedBlueprint) its source gave.
exam::Status writeImported(const QString& examPath, const interchange::Imported& imported,
                           Beside* beside = nullptr, DamagedCopy* copy = nullptr);

}  // namespace topics
