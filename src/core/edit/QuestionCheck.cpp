// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/edit/QuestionCheck.h"

#include <QCoreApplication>

#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"
#include "core/exam/Translations.h"

namespace edit {

namespace {

// Blank: nothing left once trailing blanks are gone. Leading blanks, tabs and
// line breaks count as content.
bool isBlank(const QString& s) { return exam::text::trimRight(s).isEmpty(); }

// Titles and texts shared by several refusals, translated when a refusal is made.
const exam::TranslatedText kNoAnswer{"QuestionCheck",
                                     QT_TRANSLATE_NOOP("QuestionCheck", "No Answer")};
const exam::TranslatedText kBlankChoice{"QuestionCheck",
                                        QT_TRANSLATE_NOOP("QuestionCheck", "Blank Choice")};
// Both multiple-choice and multiple-answer questions use this text when an answer sits on an empty
// choice.
const exam::TranslatedText kChoiceNotWritten{
    "QuestionCheck",
    QT_TRANSLATE_NOOP("QuestionCheck",
                      "Answer provided for this question does not have a choice written")};

// True when at least one of the five controls is on; an all-off array, as in a fresh Screen, gives
// false.
bool anyOn(const std::array<bool, 5>& on) {
    for (bool b : on) {
        if (b) return true;
    }
    return false;
}

// Pairs control i with choices[i]: option C on while choice C holds only blanks returns true.
bool answerOnBlankChoice(const std::array<bool, 5>& on, const QuestionFields& f) {
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (on[i] && isBlank(f.choices[i])) return true;
    }
    return false;
}

// The written choices must be the first ones: nothing after a blank choice.
bool gapInChoices(const QuestionFields& f) {
    // Once a blank choice has been seen, any later written choice is a gap: A, B written, C blank
    // and D written gives true, while A, B written and C to E blank gives false.
    bool blankSeen = false;
    for (const QString& choice : f.choices) {
        if (isBlank(choice)) {
            blankSeen = true;
        } else if (blankSeen) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The order below decides which refusal the user sees. Question and explanation are checked for
// every type; with no type option on, all type-specific checks are skipped and the question
// passes.
std::optional<Refusal> checkQuestion(const QuestionFields& f) {
    const bool mc = f.type == exam::QuestionType::MultipleChoice;
    const bool ma = f.type == exam::QuestionType::MultipleAnswer;

    if (isBlank(f.question)) {
        return Refusal{QCoreApplication::translate("QuestionCheck",
                                                   "No question has been given for this question"),
                       QCoreApplication::translate("QuestionCheck", "No Question")};
    }
    if (isBlank(f.explanation)) {
        return Refusal{QCoreApplication::translate(
                           "QuestionCheck", "No Explanation has been given for this question"),
                       QCoreApplication::translate("QuestionCheck", "No Explanation")};
    }
    // Fill-in needs only a non-blank fill text; its choices are not looked at.
    if (f.type == exam::QuestionType::FillIn && isBlank(f.answers.fill)) {
        return Refusal{QCoreApplication::translate("QuestionCheck",
                                                   "No answer has been given for this question"),
                       kNoAnswer};
    }
    if (mc && !anyOn(f.answers.options)) {
        return Refusal{
            QCoreApplication::translate("QuestionCheck", "No answer provided for this question"),
            kNoAnswer};
    }
    // Reached only once some option is on, so this refusal always concerns an answer that exists.
    if (mc && answerOnBlankChoice(f.answers.options, f))
        return Refusal{kChoiceNotWritten, kBlankChoice};
    if (ma && !anyOn(f.answers.checks)) {
        return Refusal{
            QCoreApplication::translate("QuestionCheck", "No answer provided for this question"),
            kNoAnswer};
    }
    if (ma && answerOnBlankChoice(f.answers.checks, f))
        return Refusal{kChoiceNotWritten, kBlankChoice};
    // Refused only when neither is on; both on passes here.
    if (f.type == exam::QuestionType::TrueFalse && !f.answers.tfFalse && !f.answers.tfTrue) {
        return Refusal{
            QCoreApplication::translate("QuestionCheck", "No True or False answer selected"),
            QCoreApplication::translate("QuestionCheck", "True or False")};
    }
    // The gap check comes last, so a question with both a missing answer and a gap reports the
    // missing answer.
    if ((mc || ma) && gapInChoices(f)) {
        return Refusal{
            QCoreApplication::translate("QuestionCheck",
                                        "A blank choice is present in the middle of the question. "
                                        "Only choices at the end may be blank."),
            kBlankChoice};
    }
    return std::nullopt;
}

// Works from qType, not type, so the key follows the type that storeQuestion writes.
QString buildAnswerKey(const QuestionFields& f) {
    static const QString kLetters = QStringLiteral("ABCDE");
    QString key;
    if (!f.qType) return key;
    switch (*f.qType) {
        case exam::QuestionType::MultipleChoice:
            for (std::size_t i = 0; i < f.answers.options.size(); ++i) {
                if (f.answers.options[i]) {
                    // The first option on gives the letter and the loop stops: with A and C on,
                    // the key is "A".
                    key = kLetters.at(i);
                    break;
                }
            }
            break;
        case exam::QuestionType::MultipleAnswer:
            for (std::size_t i = 0; i < f.answers.checks.size(); ++i) {
                // Letters are appended in index order, so boxes B and D give "BD"; with none
                // ticked the key is empty.
                if (f.answers.checks[i]) key += kLetters.at(i);
            }
            break;
        case exam::QuestionType::FillIn:
            // The fill-in text goes in as it stands, trailing blanks included.
            key = f.answers.fill;
            break;
        case exam::QuestionType::TrueFalse:
            // Anything other than False on, including neither option on, yields "T".
            key = f.answers.tfFalse ? QStringLiteral("F") : QStringLiteral("T");
            break;
    }
    return key;
}

}  // namespace edit
