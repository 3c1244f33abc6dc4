// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the Moodle XML reader: whatever a shared question
// bank holds, reading it must not crash, hang or leak. What it reads must
// also go back out through the writer, and HTML read back exactly.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/ExamRecord.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/moodle/MoodleXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::Parsed parsed = interchange::moodle::read(bytes);
    std::vector<exam::ExamRecord> records;
    for (const interchange::Question& q : parsed.questions) {
        if (q.line < 1) std::abort();
        exam::ExamRecord r = exam::ExamRecord::blank();
        edit::storeQuestion(r, q.fields, edit::buildAnswerKey(q.fields), q.picture);
        records.push_back(r);
    }
    (void)interchange::moodle::write(records, QString());

    // The same bytes as text, through HTML and back.
    const QString text = QString::fromUtf8(bytes);
    (void)interchange::bank::htmlToPlain(text);
    // Texts hold no zero character: the editor ends a text at one.
    if (!text.contains(QChar(0)) &&
        interchange::bank::htmlToPlain(interchange::bank::plainToHtml(text)) != text) {
        std::abort();
    }
    return 0;
}
