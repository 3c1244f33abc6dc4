// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "TempDir.h"
#include "core/workspace/ImportFlow.h"

namespace {

using Step = workspace::ImportFlow::Step;

const char* const kGift =
    "::One:: Two and two? {=four ~five}\n\n"
    "::Two:: The sky is blue. {T}\n\n"
    "Write about the sea.{}\n";

class ImportFlowTest : public ::testing::Test {
  protected:
    QStringList Files() const { return QDir(dir.Folder()).entryList(QDir::Files, QDir::Name); }

    TempDir dir;
    workspace::ExamWorkspace workspace{dir.Path(QStringLiteral("memory/progress.sqlite"))};
};

// Reading decides the first step: a file that cannot be read, one whose format
// nothing names, one with nothing to import, and a bank to save as an exam.
TEST_F(ImportFlowTest, ReadingTheBankDecidesWhatComesNext) {
    const struct {
        const char* file;
        QByteArray bytes;  // none: the file is not there
        std::optional<interchange::Format> fallback;
        Step step;
    } cases[] = {
        {"absent.gift", {}, std::nullopt, Step::FileFailure},
        {"bank.dat", kGift, std::nullopt, Step::UnknownFormat},
        {"essays.gift", "Write about the sea.{}\n", std::nullopt, Step::NothingToSave},
        {"bank.dat", kGift, interchange::Format::Gift, Step::ChooseTarget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        const QString source = c.bytes.isNull() ? dir.Path(name) : dir.WriteBytes(name, c.bytes);
        workspace::ImportFlow flow(workspace);
        EXPECT_EQ(flow.read(source, name, c.fallback), c.step);
        EXPECT_EQ(flow.sourceName(), name);
        EXPECT_EQ(flow.failure().ok(), c.step != Step::FileFailure);
        if (c.step == Step::FileFailure) {
            EXPECT_EQ(flow.failure().path, source);
        }
        if (c.step == Step::NothingToSave) {
            EXPECT_EQ(flow.imported().skipped, 1);
        }
        EXPECT_FALSE(workspace.isStaging());
    }
}

// The exam is offered beside its bank under its name, takes .dat when typed
// without it, and replaces a file only once the user agrees; it is written and
// loaded once its properties are saved.
TEST_F(ImportFlowTest, TheExamIsWrittenWhereTheUserSaysOnceItsPropertiesAreSaved) {
    const QString bank = dir.WriteBytes(QStringLiteral("nets.v2.gift"), kGift);
    dir.WriteBytes(QStringLiteral("routing.dat"), "keep me");
    workspace::ImportFlow flow(workspace);
    ASSERT_EQ(flow.read(bank, QStringLiteral("nets.v2.gift"), std::nullopt), Step::ChooseTarget);
    EXPECT_EQ(flow.suggestedTarget(), dir.Path(QStringLiteral("nets.v2.dat")));

    EXPECT_EQ(flow.chooseTarget(dir.Path(QStringLiteral("routing"))), Step::ConfirmReplace);
    EXPECT_EQ(flow.targetName(), QStringLiteral("routing.dat"));
    EXPECT_FALSE(workspace.isStaging());
    ASSERT_EQ(flow.confirmReplace(true), Step::EditProperties);
    EXPECT_TRUE(workspace.isStaging());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("routing.dat")), QByteArray("keep me"));

    ASSERT_EQ(flow.finish(true), Step::Imported);
    EXPECT_TRUE(flow.loaded().ok());
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, dir.Path(QStringLiteral("routing.dat")));
    EXPECT_EQ(workspace.exam()->size(), 2);
    EXPECT_EQ(flow.imported().imported, 2);
    EXPECT_EQ(flow.imported().skipped, 1);
    EXPECT_EQ(flow.source(), bank);
}

// Stopping at any question, or closing the properties unsaved, writes nothing;
// an exam that cannot be written ends at its failure.
TEST_F(ImportFlowTest, AStoppedOrFailedImportWritesNothing) {
    const QString bank = dir.WriteBytes(QStringLiteral("bank.gift"), kGift);
    dir.WriteBytes(QStringLiteral("taken.dat"), "keep me");
    const struct {
        const char* stop;
        std::optional<QString> typed;
        Step last;
    } cases[] = {
        {"no target", std::nullopt, Step::Done},
        {"not replaced", dir.Path(QStringLiteral("taken")), Step::Done},
        {"unsaved", dir.Path(QStringLiteral("new.dat")), Step::Done},
        {"unwritable", dir.Path(QStringLiteral("gone/new.dat")), Step::FileFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        workspace::ImportFlow flow(workspace);
        ASSERT_EQ(flow.read(bank, QStringLiteral("bank.gift"), std::nullopt), Step::ChooseTarget);
        Step step = flow.chooseTarget(c.typed);
        if (step == Step::ConfirmReplace) step = flow.confirmReplace(false);
        if (step == Step::EditProperties) step = flow.finish(c.last == Step::FileFailure);
        EXPECT_EQ(step, c.last);
        if (c.last == Step::FileFailure) {
            EXPECT_EQ(flow.failure().path, *c.typed);
        }
        EXPECT_FALSE(workspace.isStaging());
        EXPECT_FALSE(workspace.exam());
        EXPECT_EQ(Files(), (QStringList{"bank.gift", "taken.dat"}));
    }
}

}  // namespace
