// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, asked from outside to end, ends: even while a message box
// holds it, as one does when the exam named at start cannot be opened.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "TempDir.h"
#include "app/CommandLine.h"

namespace {

const QString kProgram = QStringLiteral(QUANDREL_BINARY_DIR "/src/quandrel");

// Bounds that only a hung program reaches.
constexpr int kStartMs = 30000;
constexpr int kEndMs = 30000;

// The program's files go to a folder of the test's own; it runs offscreen and
// tells each message box it shows.
QProcessEnvironment Environment(const TempDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quandrel.messages.info=true"));
    env.insert(QStringLiteral("HOME"), home.Folder());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.Path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.Path(QStringLiteral("cache")));
    return env;
}

}  // namespace

TEST(ProgramEnd, ARequestToEndEndsItPromptlyEvenWithAMessageBoxUp) {
    const struct {
        int signal;
        const char* name;
    } requests[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        TempDir home;
        const QString missing = home.Path(QStringLiteral("missing.dat"));
        QProcess program;
        program.setProcessEnvironment(Environment(home));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(kProgram, {missing});
        ASSERT_TRUE(program.waitForStarted(kStartMs));
        // The box telling the file cannot be opened is up.
        QByteArray output;
        while (!output.contains("quandrel.messages: File Error") &&
               program.waitForReadyRead(kStartMs)) {
            output += program.readAll();
        }
        ASSERT_TRUE(output.contains("quandrel.messages: File Error")) << output.toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), r.signal), 0);
        const bool ended = program.waitForFinished(kEndMs);
        if (!ended) {
            program.kill();
            program.waitForFinished(kEndMs);
        }
        EXPECT_TRUE(ended) << "still running with the message box up";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
}

// A mistyped command is refused as one, without a window and so without a
// display, rather than opened as an exam.
TEST(ProgramEnd, AMistypedCommandIsAUsageError) {
    TempDir home;
    QProcessEnvironment env = Environment(home);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.Folder());
    program.start(kProgram, {QStringLiteral("frobnicate")});
    ASSERT_TRUE(program.waitForFinished(kEndMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), cli::kUsageError);
    EXPECT_TRUE(program.readAllStandardError().contains("unknown command \"frobnicate\""));
}
