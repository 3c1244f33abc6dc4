// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/BankFiles.h"

#include <QFile>
#include <QFileInfo>

namespace interchange {

BankImport readBank(const QString& source, const FormatChoice& choice) {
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
    out.format = choice.named ? choice.named : sourceFormat(source, bytes);
    if (!out.format) out.format = choice.fallback;
    if (!out.format) return out;
    const Parsed parsed = read(*out.format, bytes);
    // A package that cannot be read whole imports nothing.
    if (!parsed.failure.isEmpty()) {
        out.status = {exam::Status::IoError, source, parsed.failure};
        return out;
    }
    out.imported = importBank(parsed);
    return out;
}

BankExport exportQuestions(const exam::Exam& exam, Format format, const QString& target,
                           const std::vector<exam::TopicPath>& topics,
                           const std::vector<GroupDraw>& draws) {
    BankExport out;
    // A package's test is named after the exam, or its file when it has no name.
    QString title = exam.header().name;
    if (title.trimmed().isEmpty()) title = QFileInfo(exam.file).completeBaseName();
    out.exported = write(format, exam.questions, exam.folder(), title, topics, draws);
    if (out.exported.written == 0) return out;
    out.status = exam::store::writeWholeFile(target, out.exported.bytes);
    out.written = out.status.ok();
    return out;
}

}  // namespace interchange
