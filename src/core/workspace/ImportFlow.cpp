// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/ImportFlow.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace workspace {
namespace {

const QString kExamExtension = QStringLiteral(".dat");

}  // namespace

ImportFlow::ImportFlow(ExamWorkspace& workspace) : workspace_(workspace) {}

ImportFlow::Step ImportFlow::read(const QString& source, const QString& name,
                                  std::optional<interchange::Format> fallback) {
    source_ = source;
    sourceName_ = name;
    interchange::BankImport bank = ExamWorkspace::readBank(source, fallback);
    if (!bank.status.ok()) {
        failure_ = bank.status;
        return Step::FileFailure;
    }
    if (!bank.format) return Step::UnknownFormat;
    imported_ = std::move(bank.imported);
    // A bank with nothing usable in it ends at the report: no exam is asked for.
    return imported_.records.empty() ? Step::NothingToSave : Step::ChooseTarget;
}

QString ImportFlow::suggestedTarget() const {
    const QFileInfo bank(source_);
    return bank.dir().filePath(bank.completeBaseName() + kExamExtension);
}

QString ImportFlow::targetName() const { return QFileInfo(target_).fileName(); }

ImportFlow::Step ImportFlow::chooseTarget(const std::optional<QString>& typed) {
    if (!typed) return Step::Done;
    target_ = *typed;
    if (!target_.endsWith(kExamExtension, Qt::CaseInsensitive)) target_ += kExamExtension;
    // The new exam replaces a file there whole, so the user is asked first.
    if (QFileInfo::exists(target_)) return Step::ConfirmReplace;
    return stage();
}

ImportFlow::Step ImportFlow::confirmReplace(bool agreed) { return agreed ? stage() : Step::Done; }

// The properties window reads and saves the header of a staged copy of the new
// exam; the exam itself is written only once its properties are saved, so a
// window closed without saving leaves nothing behind. The staged import keeps
// the questions until then.
ImportFlow::Step ImportFlow::stage() {
    failure_ = workspace_.stageImport(source_, target_, std::move(imported_));
    return failure_.ok() ? Step::EditProperties : Step::FileFailure;
}

ImportFlow::Step ImportFlow::finish(bool saved) {
    ImportCommit commit = workspace_.finishImport(saved);
    if (!commit.saved) return Step::Done;
    if (!commit.written.ok()) {
        failure_ = commit.written;
        return Step::FileFailure;
    }
    imported_ = std::move(commit.imported);
    loaded_ = std::move(commit.loaded);
    return Step::Imported;
}

}  // namespace workspace
