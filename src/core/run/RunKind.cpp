// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/RunKind.h"

#include <QCoreApplication>

namespace run {
namespace {

// The texts of a run's kind, for translation.
struct RunKindText {
    // Q_DECLARE_TR_FUNCTIONS gives this struct a static tr() whose translation context is
    // "RunKind", so the refusal text is translated under that context.
    Q_DECLARE_TR_FUNCTIONS(RunKind)
};

StoredRunKind refused(const QString& code) {
    return {std::nullopt, RunKindText::tr("the run kind \"%1\" is unknown").arg(code)};
}

}  // namespace

// The switch names each enumerator; the return after it is reached only for a value outside them,
// and its empty text matches no review log word.
QString logCodeOf(RunKind kind) {
    switch (kind) {
        case RunKind::Run:
            return QStringLiteral("run");
        case RunKind::Practice:
            return QStringLiteral("practice");
        case RunKind::RetakeWrong:
            return QStringLiteral("retake");
    }
    return {};
}

// Each kind's word is tried in kRunKinds order; QStringView equality is exact, so "Run" or "run "
// is refused.
StoredRunKind runKindFromLogCode(QStringView code) {
    for (const RunKind kind : kRunKinds) {
        if (code == logCodeOf(kind)) return {kind};
    }
    return refused(code.toString());
}

qint32 keptCodeOf(RunKind kind) {
    switch (kind) {
        case RunKind::Run:
            return 0;
        case RunKind::Practice:
            return 1;
        case RunKind::RetakeWrong:
            return 2;
    }
    // -1 answers a value outside the enumerators; no kind's number is -1, so runKindFromKeptCode
    // never matches it.
    return -1;
}

// The code is qint64 and each kept number widens to it, so 4294967296 is refused instead of
// wrapping to 0.
StoredRunKind runKindFromKeptCode(qint64 code) {
    for (const RunKind kind : kRunKinds) {
        if (code == keptCodeOf(kind)) return {kind};
    }
    return refused(QString::number(code));
}

}  // namespace run
