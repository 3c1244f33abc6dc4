// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/AnswerCoding.h"

#include "core/exam/TextRules.h"

namespace exam {

namespace answer {

// Nothing checks the range: index 0 gives "A" and 4 gives "E", and the loops here pass only 0 to
// 4.
QString letter(int index) { return QString(QChar(u'A' + index)); }

QString encode(std::optional<QuestionType> type, const Screen& screen, const QString& previous) {
    // Starting from previous lets a multiple-choice screen with no option on, or no type at all,
    // return the earlier entry untouched.
    QString out = previous;
    if (!type) return out;
    switch (*type) {
        case QuestionType::MultipleChoice:
            for (int k = 0; k < 5; ++k) {
                // There is no break, so the last option on wins: A and D both on encode as "D".
                if (screen.options[k]) out = letter(k);
            }
            break;
        case QuestionType::MultipleAnswer:
            out.clear();
            for (int k = 0; k < 5; ++k) {
                if (screen.checks[k]) out += letter(k);
            }
            break;
        case QuestionType::FillIn:
            // The fill-in text is kept with its trailing blanks removed.
            out = text::trimRight(screen.fill);
            break;
        case QuestionType::TrueFalse:
            out.clear();
            if (screen.tfFalse) out = QStringLiteral("F");
            // True is tested after False, so both on encode as "T"; neither on gives an empty
            // entry.
            if (screen.tfTrue) out = QStringLiteral("T");
            break;
    }
    return out;
}

Screen decode(std::optional<QuestionType> type, const QString& given) {
    Screen s;
    if (!type) return s;
    switch (*type) {
        case QuestionType::MultipleChoice:
            for (int k = 0; k < 5; ++k) {
                // Only an exact one-letter match turns an option on: "AB" or "A " turns none on.
                if (given == letter(k)) s.options[k] = true;
            }
            break;
        case QuestionType::MultipleAnswer:
            // Only the first five characters are read, and a repeated letter just ticks the same
            // box again.
            for (QChar c : given.left(5)) {
                if (c >= u'A' && c <= u'E') s.checks[c.unicode() - u'A'] = true;
            }
            break;
        case QuestionType::FillIn:
            s.fill = text::trimRight(given);
            break;
        case QuestionType::TrueFalse: {
            const QString a = text::trimRight(given);
            if (a == QStringLiteral("F")) s.tfFalse = true;
            if (a == QStringLiteral("T")) s.tfTrue = true;
            break;
        }
    }
    return s;
}

}  // namespace answer

}  // namespace exam
