// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/QuestionType.h"

namespace exam {

std::optional<QuestionType> questionTypeFromCode(QStringView code) {
    // The search compares against codeOf for each type, so decoding always matches the codes that
    // are written. The comparison is exact.
    for (QuestionType type : kQuestionTypes) {
        if (code == codeOf(type)) return type;
    }
    return std::nullopt;
}

QString codeOf(QuestionType type) {
    switch (type) {
        case QuestionType::MultipleChoice:
            return QStringLiteral("MC");
        case QuestionType::MultipleAnswer:
            return QStringLiteral("MA");
        case QuestionType::FillIn:
            return QStringLiteral("FL");
        case QuestionType::TrueFalse:
            return QStringLiteral("TF");
    }
    // This line is reached only for a value outside the four enumerators; its empty code matches
    // no type when decoding.
    return {};
}

bool hasChoices(QuestionType type) {
    switch (type) {
        case QuestionType::MultipleChoice:
        case QuestionType::MultipleAnswer:
            return true;
        case QuestionType::FillIn:
        case QuestionType::TrueFalse:
            return false;
    }
    return false;
}

}  // namespace exam
