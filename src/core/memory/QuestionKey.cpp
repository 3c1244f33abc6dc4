// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/QuestionKey.h"

#include <QCryptographicHash>
#include <QHash>
#include <QtEndian>
#include <array>
#include <cstring>

#include "core/base/InParallel.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"

namespace memory {
namespace {

// What is asked and what counts as right; the explanation and the picture
// are left out on purpose.
constexpr std::array<exam::ExamField, 9> kKeyFields = {
    exam::ExamField::QType,      exam::ExamField::QText,   exam::ExamField::AnswerKey,
    exam::ExamField::FillAnswer, exam::ExamField::ChoiceA, exam::ExamField::ChoiceB,
    exam::ExamField::ChoiceC,    exam::ExamField::ChoiceD, exam::ExamField::ChoiceE,
};

// The digest of one question; `buffer` is kept between questions, so that a
// whole exam is digested with one allocation and one hash call per question.
Key digest(const exam::ExamRecord& question, QByteArray& buffer) {
    buffer.resize(0);
    for (const exam::ExamField f : kKeyFields) {
        const exam::FieldPlace place = placeOf(f);
        const char* field = question.bytes().data() + place.offset;
        qint32 length = place.width;
        // Only the blank counts as trailing blank: a zero byte is kept. Eight
        // at a time first, as a long field is mostly blank.
        constexpr quint64 kEightBlanks = 0x2020202020202020ULL;
        quint64 word = 0;
        while (length >= 8 && (std::memcpy(&word, field + length - 8, 8), word == kEightBlanks)) {
            length -= 8;
        }
        while (length > 0 && field[length - 1] == ' ') --length;
        char prefix[4];
        qToLittleEndian<quint32>(static_cast<quint32>(length), prefix);
        buffer.append(prefix, 4);
        buffer.append(field, length);
    }
    return QCryptographicHash::hash(buffer, QCryptographicHash::Blake2b_256);
}

}  // namespace

size_t qHash(const HashedKey& k, size_t seed) {
    if (k.key.size() < 8) return ::qHash(k.key, seed);
    return static_cast<size_t>(qFromUnaligned<quint64>(k.key.constData())) ^ seed;
}

Key keyOf(const exam::ExamRecord& question) {
    QByteArray buffer;
    return digest(question, buffer);
}

std::vector<Key> keysOf(const exam::Exam& exam) {
    std::vector<GuessBasis> bases;
    return keysOf(exam, bases);
}

std::vector<Key> keysOf(const exam::Exam& exam, std::vector<GuessBasis>& bases) {
    const std::size_t count = exam.questions.size();
    std::vector<Key> keys(count);
    bases.assign(count, GuessBasis{});
    // An exam of thousands of questions is digested on every core.
    const std::vector<base::Part> parts = base::partsOf(count, 2048);
    base::inParallel(parts.size(), [&](std::size_t p) {
        QByteArray buffer;
        buffer.reserve(exam::ExamRecord::kSize);
        for (std::size_t i = parts[p].from; i < parts[p].to; ++i) {
            keys[i] = digest(exam.questions[i], buffer);
            bases[i] = guessBasisOf(exam.questions[i]);
        }
    });
    return keys;
}

}  // namespace memory
