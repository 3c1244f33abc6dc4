// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/ExamRecord.h"

#include <algorithm>
#include <cstring>

#include "core/exam/Codepage.h"
#include "core/exam/TextRules.h"

namespace exam {

ExamRecord ExamRecord::blank() {
    ExamRecord r;
    r.bytes_.fill(' ');
    return r;
}

QString ExamRecord::field(ExamField f) const {
    const FieldPlace s = placeOf(f);
    return codepage::decode(bytes_.data() + s.offset, s.width);
}

QString ExamRecord::trimmed(ExamField f) const {
    // Only the blank byte decodes to a blank, so the trailing blanks can go
    // before the decoding: most fields are mostly blanks.
    const FieldPlace s = placeOf(f);
    const char* field = bytes_.data() + s.offset;
    int length = s.width;
    // Thirty-two blanks at a time, then eight: a long field is mostly blank.
    static constexpr char kBlanks[] = "                                ";
    static_assert(sizeof(kBlanks) == 33);
    while (length >= 32 && std::memcmp(field + length - 32, kBlanks, 32) == 0) length -= 32;
    while (length >= 8 && std::memcmp(field + length - 8, kBlanks, 8) == 0) length -= 8;
    while (length > 0 && field[length - 1] == ' ') --length;
    return codepage::decode(field, length);
}

void ExamRecord::setField(ExamField f, const QString& value) {
    const FieldPlace s = placeOf(f);
    const qsizetype length = std::min<qsizetype>(value.size(), s.width);
    char* dest = bytes_.data() + s.offset;
    codepage::encodeInto(QStringView(value).first(length), dest);
    std::memset(dest + length, ' ', s.width - length);
}

std::optional<QuestionType> questionTypeOf(const ExamRecord& question) {
    return questionTypeFromCode(question.field(ExamField::QType));
}

}  // namespace exam
