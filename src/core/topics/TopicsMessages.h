// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include "core/exam/Status.h"
#include "core/topics/Blueprint.h"
#include "core/topics/TopicsBeside.h"
#include "core/topics/TopicsFile.h"

// What the user is told about an exam's topics file, in the language the
// program runs in. The exam itself is never refused for its topics file.
namespace topics {

// What is wrong with the file read as `r`, in one sentence that names it;
// empty when it was read or is not there.
QString fileProblem(const ReadResult& r, const QString& path);

// The same, and what it means for the loaded exam.
QString readProblem(const ReadResult& r, const QString& path);

// What a write that replaced a damaged topics file kept of it (`copy`, made):
// which lines are not in the new file, and where the damaged one is.
QString keptDamaged(const DamagedCopy& copy);

// A damaged topics file at `path` left as it is, because no copy of it could
// be kept (`s` says why): nothing was written.
exam::Status damagedNotKept(exam::Status s, const QString& path);

// "3 questions of this exam lost their topic: ...".
QString lostTopics(qint32 lost);

// Why a save of the questions left the topics file as it was: it was read as
// `r` (newer, or unreadable) when the exam was loaded.
QString keptAsItWas(const ReadResult::Step step, const QString& path);

// A rename or merge refused because the topics file there is a newer
// program's, or cannot be read: nothing changed.
exam::Status leftAsItWas(ReadResult::Step step, const QString& path);

// Why an import brings no blueprint though its source gave Per runs
// (ImportedBlueprint::leftOut), in one sentence.
QString importedBlueprintLeftOut();

// A failed write of the topics file, as the user is told it.
exam::Status asTopicsFailure(exam::Status s);

// Why a blueprint rule cannot stand, in one sentence that names its node (and
// the other one of two nested nodes) as the windows show them.
QString refusalMessage(const Refusal& r);

// A blueprint refused for `refusals` (not empty): nothing was written to the
// topics file at `path`, and the message says why, a sentence a refusal.
exam::Status refusedBlueprint(const std::vector<Refusal>& refusals, const QString& path);

}  // namespace topics
