// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/QuestionKey.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <array>

#include "core/Exam.h"
#include "core/ExamRecord.h"

namespace memory {
namespace {

// What is asked and what counts as right; the explanation and the picture
// are left out on purpose.
constexpr std::array<ExamField, 9> kKeyFields = {
    ExamField::QType,      ExamField::QText,   ExamField::AnswerKey,
    ExamField::FillAnswer, ExamField::ChoiceA, ExamField::ChoiceB,
    ExamField::ChoiceC,    ExamField::ChoiceD, ExamField::ChoiceE,
};

Key Digest(const ExamRecord& question, QCryptographicHash& hash) {
    hash.reset();
    for (const ExamField f : kKeyFields) {
        const FieldPlace place = PlaceOf(f);
        const char* field = question.bytes().data() + place.offset;
        qint32 length = place.width;
        // Only the blank counts as trailing blank: a zero byte is kept.
        while (length > 0 && field[length - 1] == ' ') --length;
        char prefix[4];
        qToLittleEndian<quint32>(static_cast<quint32>(length), prefix);
        hash.addData(QByteArrayView(prefix, 4));
        hash.addData(QByteArrayView(field, length));
    }
    return hash.result();
}

}  // namespace

Key KeyOf(const ExamRecord& question) {
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    return Digest(question, hash);
}

std::vector<Key> KeysOf(const Exam& exam) {
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    std::vector<Key> keys;
    keys.reserve(exam.questions.size());
    for (const ExamRecord& question : exam.questions) keys.push_back(Digest(question, hash));
    return keys;
}

}  // namespace memory
