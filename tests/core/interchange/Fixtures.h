// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "Notes.h"
#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/interchange/Interchange.h"

// What the format tests compare: questions and notes as lines of text.
namespace fixtures {

// A question in one line: type|text|choices|key|explanation|right feedback|picture.
inline QString Describe(const interchange::Question& q) {
    const edit::QuestionFields& f = q.fields;
    QStringList choices;
    for (const QString& c : f.choices) {
        if (!c.isEmpty()) choices << c;
    }
    QString key;
    for (int i = 0; i < 5; ++i) {
        if (f.answers.options[i] || f.answers.checks[i]) key += QChar(u'A' + i);
    }
    if (f.type == exam::QuestionType::FillIn) key = f.answers.fill;
    if (f.type == exam::QuestionType::TrueFalse)
        key = f.answers.tfTrue ? "T" : f.answers.tfFalse ? "F" : "?";
    return QStringList({f.qType ? codeOf(*f.qType) : QString(), f.question, choices.join(u';'), key,
                        f.explanation, q.rightFeedback, q.picture})
        .join(u'|');
}

inline std::string Questions(const interchange::Parsed& p) {
    QStringList out;
    for (const auto& q : p.questions) out << QString::number(q.line) + ": " + Describe(q);
    return out.join(u'\n').toStdString();
}

inline std::string Notes(const std::vector<interchange::Note>& notes) {
    return NotesOf(notes).toStdString();
}

inline std::string Lines(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// One reader case: the source, the questions and notes it gives, and how
// many questions it leaves out.
struct Case {
    const char* name;
    QByteArray source;
    QStringList questions;
    QStringList notes = {};
    int skipped = 0;
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// A question record as the editor stores it.
inline exam::ExamRecord Record(edit::QuestionFields f, const QString& picture = {}) {
    f.qType = f.type;
    exam::ExamRecord r = exam::ExamRecord::blank();
    edit::storeQuestion(r, f, edit::buildAnswerKey(f), picture);
    return r;
}

}  // namespace fixtures
