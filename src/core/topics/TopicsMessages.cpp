// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicsMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace topics {
namespace {

// Gives this file a "Topics" translation context, so Topics::tr looks its sentences up under the
// same context that the TranslatedText constants below name.
struct Topics {
    Q_DECLARE_TR_FUNCTIONS(Topics)
};

// QT_TRANSLATE_NOOP only marks the sentence for translation and leaves it as source text here;
// leftAsItWas stores it as the Status's `what`, beside the path and reason its %1 and %2 stand
// for.
constexpr exam::TranslatedText kLeftAsItWas{
    "Topics", QT_TRANSLATE_NOOP("Topics",
                                "The topics were not changed: the topics file %1 is left "
                                "as it is, because %2.")};

constexpr exam::TranslatedText kRefusedBlueprint{
    "Topics",
    QT_TRANSLATE_NOOP("Topics",
                      "The blueprint in %1 was not changed, because it breaks its rules:\n\n%2")};

constexpr exam::TranslatedText kDamagedNotKept{
    "Topics", QT_TRANSLATE_NOOP("Topics",
                                "The topics file %1 is damaged and was left as it is, because "
                                "no copy of it could be kept beside it.\n\n%2")};

constexpr exam::TranslatedText kWriteFailure{
    "Topics", QT_TRANSLATE_NOOP("Topics", "The topics file %1 could not be written.\n\n%2")};

// LineForm breaks out to the return after the switch, so that sentence serves LineForm and any
// value outside the enum, and the function never ends without returning.
QString damage(ReadResult::Damage d) {
    switch (d) {
        case ReadResult::Damage::NotUtf8:
            return Topics::tr("it is not UTF-8 text");
        case ReadResult::Damage::VersionLine:
            return Topics::tr("the first line is not \"quandrel-topics 1\"");
        case ReadResult::Damage::LineForm:
            break;
    }
    return Topics::tr("the line is neither a question's topic nor a blueprint line");
}

// Line numbers as a list, "40, 52, 60"; a long list ends after ten with "…".
QString lineList(const std::vector<qint32>& lines, std::size_t from) {
    constexpr std::size_t kMostShown = 10;
    QStringList shown;
    // Starts at `from` so that a caller can skip a line it has already named: for lines {3, 8, 9}
    // and from 1 it gives "8, 9".
    for (std::size_t i = from;
         i < lines.size() && shown.size() < static_cast<qsizetype>(kMostShown); ++i) {
        shown << QString::number(lines[i]);
    }
    // The ellipsis is added only when more than ten lines remain after `from`: twelve lines from
    // index 1 leave eleven, so ten numbers are shown and then "…". Callers pass 1 only with at
    // least two lines, and 0 otherwise.
    if (lines.size() - from > kMostShown) shown << QStringLiteral("\u2026");
    return shown.join(QStringLiteral(", "));
}

// Why a file is left as it is, as the end of a sentence.
QString whyLeft(const ReadResult::Step step) {
    // Every step other than Newer reads as "could not be read", Missing, Read and Damaged
    // included.
    return step == ReadResult::Step::Newer
               ? Topics::tr("it was written by a newer version of Quandrel")
               : Topics::tr("it could not be read");
}

// The refusals' sentences, one a line.
QString refusalLines(const std::vector<Refusal>& refusals) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(refusals.size()));
    for (const Refusal& r : refusals) lines << refusalMessage(r);
    return lines.join(u'\n');
}

}  // namespace

QString importedBlueprintLeftOut() {
    return Topics::tr(
        "The bank's Per runs break the blueprint's rules, so the exam has no blueprint.");
}

QString fileProblem(const ReadResult& r, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    switch (r.step) {
        case ReadResult::Step::Missing:
        case ReadResult::Step::Read:
            return {};
        case ReadResult::Step::Damaged: {
            QString problem = Topics::tr("The topics file %1 is damaged at line %2: %3.")
                                  .arg(file)
                                  .arg(r.line)
                                  .arg(damage(r.damage));
            // One damaged line adds nothing; two take the singular sentence, more the plural one.
            if (r.lines.size() == 2) {
                problem += u' ' + Topics::tr("Line %1 is damaged too.").arg(lineList(r.lines, 1));
            } else if (r.lines.size() > 2) {
                problem += u' ' + Topics::tr("Lines %1 are damaged too.").arg(lineList(r.lines, 1));
            }
            return problem;
        }
        case ReadResult::Step::Newer:
            return Topics::tr("The topics file %1 was written by a newer version of Quandrel.")
                .arg(file);
        case ReadResult::Step::Unreadable:
            break;
    }
    // Unreadable breaks out of the switch to here, so this sentence also covers any value outside
    // the enum.
    return Topics::tr("The topics file %1 cannot be read: %2.").arg(file, r.reason);
}

QString readProblem(const ReadResult& r, const QString& path) {
    const QString problem = fileProblem(r, path);
    // Missing and Read give an empty text, returned as it is so that callers can test for no
    // problem with isEmpty.
    if (problem.isEmpty()) return problem;
    if (r.step == ReadResult::Step::Damaged) {
        // Only the file name is shown, worked out now by damagedCopyPathOf; the copy itself is
        // made only when the topics are next saved.
        const QString copy = QFileInfo(damagedCopyPathOf(path)).fileName();
        return problem + u' ' +
               Topics::tr(
                   "The exam is used with the topics and blueprint lines that could be read. "
                   "When the topics are next saved, the damaged file is kept beside them as %1.")
                   .arg(copy);
    }
    return problem + u' ' +
           Topics::tr("The exam is used without topics, and the file is left as it is.");
}

QString keptDamaged(const DamagedCopy& copy) {
    // The "of the topics file" disambiguation tells translators what "line" means; the inner %1 is
    // filled from index 0 of `lines`, so every line left out is listed.
    const QString lines = copy.lines.size() == 1 ? Topics::tr("line %1", "of the topics file")
                                                 : Topics::tr("lines %1", "of the topics file");
    return Topics::tr(
               "The damaged topics file was replaced without what could not be read of it (%1). "
               "The damaged file is kept as %2.")
        .arg(lines.arg(lineList(copy.lines, 0)), QDir::toNativeSeparators(copy.path));
}

exam::Status damagedNotKept(exam::Status s, const QString& path) {
    s.code = exam::Status::IoError;
    // Whatever `s` held, it becomes an IoError about the damaged file; an empty reason gets the
    // too-many-copies sentence.
    if (s.reason.isEmpty()) s.reason = Topics::tr("Too many copies of it are kept already.");
    s.path = path;
    s.what = kDamagedNotKept;
    return s;
}

QString lostTopics(qint32 lost) {
    // %n takes `lost` and picks the plural form: 3 gives "3 questions of this exam lost their
    // topic".
    return Topics::tr(
        "%n question(s) of this exam lost their topic: they were changed or "
        "removed by another program.",
        nullptr, lost);
}

QString keptAsItWas(const ReadResult::Step step, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    // Any step other than Newer gets the "could not be read" sentence.
    if (step == ReadResult::Step::Newer) {
        return Topics::tr(
                   "The questions were saved, but not their topics: the topics file %1 "
                   "was written by a newer version of Quandrel and is left as it is.")
            .arg(file);
    }
    return Topics::tr(
               "The questions were saved, but not their topics: the topics file %1 "
               "could not be read and is left as it is.")
        .arg(file);
}

exam::Status leftAsItWas(const ReadResult::Step step, const QString& path) {
    exam::Status s;
    s.code = exam::Status::IoError;
    s.path = path;
    s.reason = whyLeft(step);
    s.what = kLeftAsItWas;
    return s;
}

exam::Status asTopicsFailure(exam::Status s) {
    // Only a failed status gets the write-failure text; a success passes through unchanged.
    if (!s.ok()) s.what = kWriteFailure;
    return s;
}

QString refusalMessage(const Refusal& r) {
    const QString node = r.node.shown();
    switch (r.why) {
        case Refusal::Why::AtLeastWithoutPerRun:
            return Topics::tr("%1: At least needs a Per run.").arg(node);
        case Refusal::Why::AtLeastAbovePerRun:
            return Topics::tr("%1: At least is above Per run.").arg(node);
        case Refusal::Why::Nested:
            // A Nested refusal whose other node is the node itself means the same node has two Per
            // run lines.
            if (r.other == r.node) return Topics::tr("%1 has a Per run twice.").arg(node);
            return Topics::tr("%1 and %2 both have a Per run, but one is under the other.")
                .arg(r.other.shown(), node);
        case Refusal::Why::TooFewQuestions:
            break;
    }
    // TooFewQuestions, and any value outside the enum, lands here: %n is r.questions and %1 the
    // node.
    return Topics::tr("%1: Per run is above the %n question(s) under it.", nullptr, r.questions)
        .arg(node);
}

exam::Status refusedBlueprint(const std::vector<Refusal>& refusals, const QString& path) {
    exam::Status s;
    s.code = exam::Status::IoError;
    s.path = path;
    // All the refusals go into the reason, one sentence a line, in the order given.
    s.reason = refusalLines(refusals);
    s.what = kRefusedBlueprint;
    return s;
}

}  // namespace topics
