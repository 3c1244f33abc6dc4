// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the exam loader as an exam file: whatever a shared
// file holds, loading it must not crash, hang or leak.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/exam/ExamStore.h"
#include "core/exam/ExamSummary.h"
#include "core/exam/TextRules.h"

namespace {

QString FuzzFile() {
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return dir + QStringLiteral("/quandrel-fuzz-%1.dat").arg(QCoreApplication::applicationPid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = FuzzFile();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The main window's own load, then what its summary and the question
    // windows read of every field.
    exam::Exam exam;
    if (exam::store::load(path, exam).ok()) {
        const exam::store::Summary s = exam::store::makeSummary(exam);
        for (const exam::ExamRecord& q : exam.questions) {
            for (int f = 0; f < static_cast<int>(exam::kExamFields.size()); ++f) {
                (void)exam::text::forDisplay(q.trimmed(static_cast<exam::ExamField>(f)));
            }
        }
        (void)s;
    }
    return 0;
}
