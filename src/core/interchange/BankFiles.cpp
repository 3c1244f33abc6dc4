// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/BankFiles.h"

#include <QFile>

namespace interchange {

BankImport ReadBank(const QString& source, const FormatChoice& choice) {
    BankImport out;
    QFile file(source);
    const auto failed = [&] { out.status = {exam::Status::IoError, source, file.errorString()}; };
    if (!file.open(QIODevice::ReadOnly)) {
        failed();
        return out;
    }
    const QByteArray bytes = file.readAll();
    // A bank cut short by a read error would import as if it ended there.
    if (file.error() != QFileDevice::NoError) {
        failed();
        return out;
    }
    file.close();
    out.format = choice.named ? choice.named : SourceFormat(source, bytes);
    if (!out.format) out.format = choice.fallback;
    if (out.format) out.imported = Import(Read(*out.format, bytes));
    return out;
}

BankExport ExportQuestions(const exam::Exam& exam, Format format, const QString& target) {
    BankExport out;
    out.exported = Write(format, exam.questions, exam.folder());
    if (out.exported.written == 0) return out;
    out.status = exam::store::WriteWholeFile(target, out.exported.bytes);
    out.written = out.status.ok();
    return out;
}

}  // namespace interchange
