// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextBrowser>

#include "Controls.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Installed, the command on the PATH is a link to the program in a folder of
// its own, and the Manual command finds the manual from there: the program's
// folder is the real file's, links resolved, as the system reports it.
TEST(InstalledTree, TheLinkedProgramRunsAndItsManualCommandOpensTheInstalledManual) {
    TempDir prefix;
    const QString root = QDir::cleanPath(prefix.Folder());
    QProcess install;
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), QStringLiteral(QUANDREL_BINARY_DIR),
                   QStringLiteral("--prefix"), root});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QFileInfo command(root + QStringLiteral("/bin/quandrel"));
    ASSERT_TRUE(command.isSymLink());
    QProcess program;
    program.start(command.filePath(), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("Quandrel "));

    // F1 of the installed program shows the installed manual in its window.
    ScriptedPlatform platform;
    platform.folder = QFileInfo(command.canonicalFilePath()).path();
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    front.showSplash();
    Control<QAction>(&front, "manualAction")->trigger();
    EXPECT_TRUE(platform.messages.empty());
    const auto* manualWindow = front.findChild<ManualWindow*>();
    ASSERT_NE(manualWindow, nullptr);
    const QString manual =
        Control<QTextBrowser>(manualWindow, "manualBrowser")->source().toLocalFile();
    EXPECT_TRUE(manual.startsWith(root + u'/')) << manual.toStdString();
    EXPECT_FALSE(manual.contains(QStringLiteral("/share/doc/"))) << manual.toStdString();
    EXPECT_EQ(Contents(manual),
              Contents(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/help/help.htm")));
    // Every language's manual lies beside the English one.
    const QDir sources(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/help"));
    const QStringList manuals = sources.entryList({QStringLiteral("*.htm")}, QDir::Files);
    EXPECT_TRUE(manuals.contains(QStringLiteral("help_de.htm")));
    for (const QString& name : manuals) {
        const QString installed = QFileInfo(manual).path() + u'/' + name;
        EXPECT_EQ(Contents(installed), Contents(sources.filePath(name))) << name.toStdString();
    }

    // The metainfo names the project's web address only where the build sets
    // one, and nothing installed names a made-up one.
    const QString metainfo = QString::fromUtf8(
        Contents(root + QStringLiteral("/share/metainfo/example.quandrel.Quandrel.metainfo.xml")));
    ASSERT_TRUE(metainfo.contains(QStringLiteral("<component"))) << "no metainfo installed";
    const QString website = QStringLiteral(QUANDREL_WEBSITE);
    EXPECT_EQ(metainfo.contains(QStringLiteral("<url")), !website.isEmpty());
    if (!website.isEmpty()) {
        EXPECT_TRUE(
            metainfo.contains(QStringLiteral("<url type=\"homepage\">%1</url>").arg(website)));
    }
    QDirIterator all(root, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (all.hasNext()) {
        const QString path = all.next();
        ++files;
        EXPECT_FALSE(Contents(path).contains("quandrel.example")) << path.toStdString();
    }
    EXPECT_GT(files, 5);
}

}  // namespace
