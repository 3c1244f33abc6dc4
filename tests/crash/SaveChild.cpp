// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helper: loads an exam, changes every question and saves it. With a cut
// given, the process kills itself once the save has written that many bytes,
// so the crash-safety test cuts saves off at chosen points of the save itself
// rather than at moments a timer happens to hit.
//
//   save_child <exam file> <cut after this many bytes, 0 for none>
//
// Without a cut it saves and prints how many bytes the save wrote.
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "core/exam/ExamStore.h"

namespace {

bool gSaving = false;
long long gCutAfter = 0;  // 0: never
long long gWritten = 0;

bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Every write the program makes comes through here (the executable's own
// definition takes the C library's place). During the save, a write to a file
// stops at the cut point and the process ends there, as a crash or a power cut
// would end it. Qt writes again after a short write, so cuts fall anywhere,
// even inside one large write.
extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    if (!gSaving || fd <= 2 || !IsRegularFile(fd)) return syscall(SYS_write, fd, buf, count);
    size_t n = count;
    if (gCutAfter > 0 && gWritten + static_cast<long long>(n) > gCutAfter) {
        n = static_cast<size_t>(gCutAfter - gWritten);
    }
    const ssize_t done = n == 0 ? 0 : syscall(SYS_write, fd, buf, n);
    if (done > 0) gWritten += done;
    if (gCutAfter > 0 && gWritten >= gCutAfter) kill(getpid(), SIGKILL);
    return done;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    exam::Exam exam;
    if (!exam::store::load(QString::fromLocal8Bit(argv[1]), exam).ok()) return 3;
    for (exam::ExamRecord& q : exam.questions)
        q.setField(exam::ExamField::QText, QStringLiteral("changed"));

    gCutAfter = std::atoll(argv[2]);
    gSaving = true;
    const bool saved = exam::store::saveQuestions(exam).ok();
    gSaving = false;
    if (!saved) return 4;
    std::printf("%lld\n", gWritten);
    return 0;
}
