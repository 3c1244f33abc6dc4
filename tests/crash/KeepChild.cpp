// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helper: takes a run of an exam the way the program does, keeping it in
// the question memory as it goes, and dies at a chosen write to a file, as a
// killed program or a power cut would end it.
//
//   keep_child keep <memory> <exam> <steps> <cut>
//       starts a run, then takes the steps of KeepSteps.h, waiting after each
//       until its state is written and printing the step's number;
//   keep_child end <memory> <exam> <cut>
//       starts a run, keeps it, answers it, ends it and records it.
//
// The cut counts the writes to files made after the run is first kept (0: no
// cut, and the child prints "writes <n>" at its end). The cut write is torn:
// half of it reaches the file before the process is killed.
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "KeepSteps.h"
#include "core/workspace/ExamWorkspace.h"

namespace {

std::atomic<bool> gCounting = false;
std::atomic<long long> gWrites = 0;
long long gCutAt = 0;  // 0: never

bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// How many of `count` bytes a write may put down: all of them, or half of them
// for the cut one, after which the process ends.
size_t Allowed(int fd, size_t count, bool& cut) {
    cut = false;
    if (!gCounting || fd <= 2 || !IsRegularFile(fd)) return count;
    const long long n = ++gWrites;
    if (gCutAt > 0 && n >= gCutAt) {
        cut = true;
        return count / 2;
    }
    return count;
}

}  // namespace

// Every write to a file comes through here, the memory's included (the
// executable exports these, so they take the C library's place even for the
// SQLite library Qt loads at run time).
extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    bool cut = false;
    const size_t n = Allowed(fd, count, cut);
    const ssize_t done = n == 0 ? 0 : syscall(SYS_write, fd, buf, n);
    if (cut) kill(getpid(), SIGKILL);
    return done;
}

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    bool cut = false;
    const size_t n = Allowed(fd, count, cut);
    const ssize_t done = n == 0 ? 0 : syscall(SYS_pwrite64, fd, buf, n, offset);
    if (cut) kill(getpid(), SIGKILL);
    return done;
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    return pwrite64(fd, buf, count, offset);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool keeping = args.value(1) == QStringLiteral("keep");
    if (!(keeping ? args.size() == 6 : args.size() == 5)) return 2;
    gCutAt = args.last().toLongLong();

    int code = 0;
    {
        workspace::ExamWorkspace workspace(args[2]);
        if (!workspace.load(args[3]).ok()) return 3;
        run::ExamRun run = workspace.startRun({.questionsText = QStringLiteral("6"),
                                               .minutesText = QStringLiteral("10"),
                                               .clockSeed = 5,
                                               .nowMs = 1'797'152'400'000});
        workspace.keepRun(run);
        workspace.flushKeptRuns();
        std::printf("0\n");
        std::fflush(stdout);
        gCounting = true;
        if (keeping) {
            const int steps = args[4].toInt();
            for (int k = 1; k <= steps; ++k) {
                keepsteps::Take(run, k);
                workspace.keepRun(run);
                workspace.flushKeptRuns();
                std::printf("%d\n", k);
                std::fflush(stdout);
            }
        } else {
            for (int k = 1; k <= run.count(); ++k) keepsteps::Take(run, k);
            run.finish();
            const workspace::RunResults results = workspace.endRun(run, 1'797'152'500'000);
            if (results.memoryFailure) code = 4;
        }
    }
    gCounting = false;
    if (gCutAt == 0) std::printf("writes %lld\n", gWrites.load());
    return code;
}
