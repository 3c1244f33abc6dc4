// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Guessing.h"

#include <QByteArray>
#include <algorithm>
#include <utility>

#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"

namespace memory {
namespace {

// The choices the question panel shows: those with a byte other than a blank
// before any zero byte. Read from the bytes, as the code page writes a blank
// and a zero byte as themselves: an exam of 32768 questions is read in a
// blink, without a text made of each choice.
int shownChoices(const exam::ExamRecord& question) {
    int k = 0;
    for (const exam::ExamField f : exam::kChoiceFields) {
        const exam::FieldPlace place = exam::placeOf(f);
        const char* at = question.bytes().data() + place.offset;
        for (int i = 0; i < place.width && at[i] != '\0'; ++i) {
            if (at[i] != ' ') {
                ++k;
                break;
            }
        }
    }
    return k;
}

// The question's kind, from the two bytes of its code as they stand: the
// codes are plain letters, which the code page writes as themselves.
std::optional<exam::QuestionType> kindOf(const exam::ExamRecord& question) {
    static const std::vector<std::pair<QByteArray, exam::QuestionType>> codes = [] {
        std::vector<std::pair<QByteArray, exam::QuestionType>> all;
        for (const exam::QuestionType type : exam::kQuestionTypes) {
            all.emplace_back(exam::codeOf(type).toLatin1(), type);
        }
        return all;
    }();
    const exam::FieldPlace place = exam::placeOf(exam::ExamField::QType);
    const char* at = question.bytes().data() + place.offset;
    for (const auto& [code, type] : codes) {
        if (place.width == code.size() && std::equal(code.cbegin(), code.cend(), at)) return type;
    }
    return std::nullopt;
}

}  // namespace

GuessBasis guessBasisOf(const exam::ExamRecord& question) {
    return {kindOf(question), shownChoices(question)};
}

double guessChance(const GuessBasis& basis) {
    if (!basis.kind) return 0.0;
    // A basis read back from the log is never trusted beyond a record's five
    // choices.
    const int k = std::clamp(basis.choices, 0, static_cast<qint32>(exam::kChoiceFields.size()));
    switch (*basis.kind) {
        case exam::QuestionType::MultipleChoice:
            return k > 0 ? 1.0 / k : 0.0;
        case exam::QuestionType::MultipleAnswer:
            // Any of the 2^k − 1 sets that are not empty.
            return k > 0 ? 1.0 / ((1 << k) - 1) : 0.0;
        case exam::QuestionType::TrueFalse:
            return 0.5;
        case exam::QuestionType::FillIn:
            break;
    }
    return 0.0;
}

double guessChance(const exam::ExamRecord& question) { return guessChance(guessBasisOf(question)); }

std::vector<double> guessChances(const exam::Exam& exam) {
    std::vector<double> g;
    g.reserve(exam.questions.size());
    for (const exam::ExamRecord& q : exam.questions) g.push_back(guessChance(q));
    return g;
}

}  // namespace memory
