// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helper: loads an exam through the workspace, changes the second
// question's text and the first one's topic, and saves. With a cut given, the
// process kills itself right after that many files have been put in place
// (each crash-safe write ends in a rename), so a test can stop a save between
// writing the exam and writing its topics.
//
//   topics_child <exam file> <kill after this many renames, 0 for none>
#include <signal.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/workspace/ExamWorkspace.h"

namespace {

long gCutAfter = 0;  // 0: never
long gRenames = 0;

void Renamed() {
    ++gRenames;
    if (gCutAfter > 0 && gRenames >= gCutAfter) kill(getpid(), SIGKILL);
}

}  // namespace

// The executable's own definitions take the C library's place.
extern "C" int rename(const char* from, const char* to) {
    const int r = static_cast<int>(syscall(SYS_rename, from, to));
    if (r == 0) Renamed();
    return r;
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) {
    const int r = static_cast<int>(syscall(SYS_renameat, fromDir, from, toDir, to));
    if (r == 0) Renamed();
    return r;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) {
    const int r = static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    if (r == 0) Renamed();
    return r;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    QTemporaryDir memory;
    workspace::ExamWorkspace workspace(memory.filePath(QStringLiteral("memory.sqlite")));
    if (!workspace.load(QString::fromLocal8Bit(argv[1])).ok()) return 3;
    edit::EditSession session = workspace.editQuestions();
    session.setTopic(exam::TopicPath({QStringLiteral("Moved")}));
    session.forward();
    edit::QuestionFields fields = session.shownFields();
    fields.question = QStringLiteral("changed");
    session.store(fields);

    gCutAfter = std::atol(argv[2]);
    const bool saved = workspace.saveQuestions(session).ok();
    return saved ? 0 : 4;
}
