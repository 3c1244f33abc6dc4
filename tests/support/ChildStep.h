// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cerrno>
#include <functional>

// Runs one step of a test in a forked child process, where it may take on
// limits or a user the test process must not keep, or have its memory
// measured on its own. The child reports through its exit code and a few
// bytes sent back through a pipe.

// The user and group a child drops to when the test runs as root: root
// ignores file modes, so a read-only case needs someone else.
inline constexpr uid_t kUnprivilegedId = 65534;  // nobody / nogroup

struct ChildOutcome {
    bool finished = false;  // false: still running at the bound, and killed
    int exitCode = -1;      // -1 when the child ended by a signal
    QByteArray report;      // what the step wrote into `report`
};

// A step returns the child's exit code and may fill `report`. Every wait has
// a bound: a child still running after `boundMs` is killed.
inline ChildOutcome RunInChild(const std::function<int(QByteArray& report)>& step,
                               int boundMs = 60000) {
    ChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) return outcome;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (pid == 0) {
        close(fds[0]);
        QByteArray report;
        const int code = step(report);
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = write(fds[1], report.constData() + done, report.size() - done);
            if (n <= 0) break;
            done += n;
        }
        _exit(code);  // no test framework or Qt clean-up in the child
    }
    close(fds[1]);
    QElapsedTimer clock;
    clock.start();
    bool eof = false;
    while (!eof && clock.elapsed() < boundMs) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(boundMs - clock.elapsed()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            outcome.report.append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            eof = true;
        }
    }
    close(fds[0]);
    // The pipe closes when the child ends, so after EOF this wait is short;
    // without EOF the child is killed first.
    if (!eof) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.finished = eof;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// In a child: when running as root, become the unprivileged user, so file
// modes apply. False when that fails.
inline bool DropToUnprivilegedUser() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedId) == 0 &&
           setuid(kUnprivilegedId) == 0 && geteuid() == kUnprivilegedId;
}

// In a child: no file may grow past `bytes`, as on a full disk; the write that
// would pass it fails (EFBIG) instead of ending the process.
inline bool LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A /proc/self/status value in kilobytes ("VmHWM", "VmRSS"), or -1.
inline long StatusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// How far the resident memory of this process rises above its current level
// while `step` runs, in kilobytes: the high-water mark is reset first, so no
// earlier peak can hide the step's own. -1 when it cannot be measured.
inline long PeakGrowthKb(const std::function<void()>& step) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return -1;
    clear.close();
    const long before = StatusKb("VmRSS");
    step();
    const long peak = StatusKb("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}
