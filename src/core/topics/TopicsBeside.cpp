// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicsBeside.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/topics/Blueprint.h"
#include "core/topics/TopicsMessages.h"

namespace topics {

exam::Status writeBeside(const QString& examPath, const std::vector<memory::Key>& keys,
                         const std::vector<exam::TopicPath>& perQuestion,
                         const std::vector<Rule>& rules, Beside* beside, DamagedCopy* copy) {
    Beside done = Beside::Written;
    // `beside` is set only on the paths that call report.
    const auto report = [&] {
        if (beside) *beside = done;
    };
    const QString path = topicsPathOf(examPath);
    const bool exists = QFileInfo::exists(path);
    QByteArray before;
    ReadResult there;
    if (exists) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            before = file.readAll();
            there = parse(before);
        }
    }
    // A newer program's file gives a success status without any write, so its content stays as it
    // is for that program.
    if (there.step == ReadResult::Step::Newer) {
        done = Beside::KeptNewer;
        report();
        return {};
    }
    const bool any =
        !rules.empty() || std::any_of(perQuestion.begin(), perQuestion.end(),
                                      [](const exam::TopicPath& t) { return !t.isEmpty(); });
    // With nothing to write but an old file present, the write goes on: format then gives just the
    // version line, which empties the file.
    if (!any && !exists) {
        done = Beside::NotNeeded;
        report();
        return {};
    }
    // What a damaged file holds beyond the lines read is kept before it goes.
    if (there.step == ReadResult::Step::Damaged) {
        const QString kept = damagedCopyPathOf(path);
        // damagedCopyPathOf gives an empty path when every numbered copy name up to its limit is
        // taken; that case becomes an I/O error on the topics path.
        const exam::Status s = kept.isEmpty() ? exam::Status{exam::Status::IoError, path, QString()}
                                              : write(kept, before);
        // A failed copy returns before the topics file is touched, so the damaged file keeps what
        // it holds.
        if (!s.ok()) return damagedNotKept(s, path);
        if (copy) *copy = {kept, there.lines};
    }
    report();
    return asTopicsFailure(write(path, format(keys, perQuestion, rules)));
}

ImportedBlueprint importedBlueprint(const interchange::Imported& imported) {
    ImportedBlueprint out;
    // Each source group becomes a rule, in the groups' order, with its node, Per run and At least
    // carried over.
    for (const interchange::GroupDraw& d : imported.draws)
        out.rules.push_back({d.perRun, d.atLeast, d.node});
    if (out.rules.empty()) return out;
    std::vector<exam::TopicPath> perQuestion = imported.topics;
    // The topics are sized to the records, so each question has a path to check the rules against,
    // and an empty one where the source gave none.
    perQuestion.resize(imported.records.size());
    // One refused rule drops every rule, not just itself; writeImported still writes the topics.
    if (!refusalsOf(out.rules, perQuestion).empty()) {
        out.rules.clear();
        out.leftOut = true;
    }
    return out;
}

std::vector<interchange::GroupDraw> drawsOf(const std::vector<Rule>& rules) {
    std::vector<interchange::GroupDraw> draws;
    for (const Rule& r : rules) {
        // A rule with a Per run of 0 is left out even when it has an At least.
        if (r.perRun > 0) draws.push_back({r.node, r.perRun, r.atLeast});
    }
    return draws;
}

exam::Status writeImported(const QString& examPath, const interchange::Imported& imported,
                           Beside* beside, DamagedCopy* copy) {
    // Only the keys of questions with a topic are worked out.
    std::vector<exam::TopicPath> perQuestion = imported.topics;
    perQuestion.resize(imported.records.size());
    std::vector<memory::Key> keys(perQuestion.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The keys of questions without a topic stay empty; format writes no line for those
        // questions.
        if (!perQuestion[i].isEmpty()) keys[i] = memory::keyOf(imported.records[i]);
    }
    return writeBeside(examPath, keys, perQuestion, importedBlueprint(imported).rules, beside,
                       copy);
}

}  // namespace topics
