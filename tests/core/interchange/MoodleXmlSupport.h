// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/ExamRecord.h"

// What the Moodle XML tests share: questions built as the editor stores
// them, and XML read as a plain tree, apart from the reader under test.
namespace moodle_test {

inline edit::QuestionFields Fields(exam::QuestionType type, const QString& question,
                                   const QString& explanation) {
    edit::QuestionFields f;
    f.type = type;
    f.qType = type;
    f.question = question;
    f.explanation = explanation;
    return f;
}

inline edit::QuestionFields Choice(const QString& question, const QStringList& choices,
                                   const QString& right,
                                   const QString& explanation = QStringLiteral("E")) {
    const bool single = right.size() == 1;
    edit::QuestionFields f =
        Fields(single ? exam::QuestionType::MultipleChoice : exam::QuestionType::MultipleAnswer,
               question, explanation);
    for (qsizetype i = 0; i < choices.size(); ++i) f.choices[i] = choices[i];
    for (QChar letter : right) {
        const int at = letter.unicode() - u'A';
        (single ? f.answers.options : f.answers.checks)[at] = true;
    }
    return f;
}

// A multiple-answer question with one right answer.
inline edit::QuestionFields MultiAnswer(edit::QuestionFields f) {
    f.type = exam::QuestionType::MultipleAnswer;
    f.qType = f.type;
    f.answers.checks = f.answers.options;
    f.answers.options = {};
    return f;
}

inline edit::QuestionFields Fill(const QString& question, const QString& answer,
                                 const QString& explanation = QStringLiteral("E")) {
    edit::QuestionFields f = Fields(exam::QuestionType::FillIn, question, explanation);
    f.answers.fill = answer;
    return f;
}

inline edit::QuestionFields TrueFalse(const QString& question, bool right,
                                      const QString& explanation = QStringLiteral("E")) {
    edit::QuestionFields f = Fields(exam::QuestionType::TrueFalse, question, explanation);
    (right ? f.answers.tfTrue : f.answers.tfFalse) = true;
    return f;
}

// The record the editor stores for the fields.
inline exam::ExamRecord Record(const edit::QuestionFields& f, const QString& picture = {}) {
    exam::ExamRecord r = exam::ExamRecord::blank();
    edit::storeQuestion(r, f, edit::buildAnswerKey(f), picture);
    return r;
}

// An XML element: its name, attributes, text and children. Text between
// child elements that is only layout is left out; comments are not kept.
struct Node {
    QString name;
    QMap<QString, QString> attributes;
    QString text;
    std::vector<Node> children;
};

inline bool ReadNode(QXmlStreamReader& xml, Node& node) {
    node.name = xml.name().toString();
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        node.attributes.insert(a.name().toString(), a.value().toString());
    }
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                node.children.emplace_back();
                if (!ReadNode(xml, node.children.back())) return false;
                break;
            case QXmlStreamReader::Characters:
                node.text += xml.text();
                break;
            case QXmlStreamReader::EndElement:
                if (!node.children.empty() && node.text.trimmed().isEmpty()) node.text.clear();
                return true;
            default:
                break;
        }
    }
    return false;
}

// The document's root element; an empty name when the XML is not well-formed.
inline Node ParseXml(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    Node root;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (!ReadNode(xml, root)) return {};
            break;
        }
    }
    return xml.hasError() ? Node{} : root;
}

// Where two trees first differ, as a path and the two values; empty when
// they are the same.
inline QString Difference(const Node& want, const Node& got, const QString& path = {}) {
    const QString here = path + u'/' + want.name;
    if (want.name != got.name) return here + QStringLiteral(": element <%1>").arg(got.name);
    if (want.attributes != got.attributes) {
        auto show = [](const QMap<QString, QString>& m) {
            QStringList parts;
            for (auto it = m.begin(); it != m.end(); ++it) parts << it.key() + "=\"" + *it + '"';
            return parts.join(u' ');
        };
        return here + QStringLiteral(": attributes [%1], want [%2]")
                          .arg(show(got.attributes), show(want.attributes));
    }
    if (want.text != got.text) {
        return here + QStringLiteral(": text \"%1\", want \"%2\"").arg(got.text, want.text);
    }
    for (std::size_t i = 0; i < std::max(want.children.size(), got.children.size()); ++i) {
        if (i >= got.children.size())
            return here + QStringLiteral(": missing <%1>").arg(want.children[i].name);
        if (i >= want.children.size())
            return here + QStringLiteral(": extra <%1>").arg(got.children[i].name);
        const QString d =
            Difference(want.children[i], got.children[i], here + QStringLiteral("[%1]").arg(i));
        if (!d.isEmpty()) return d;
    }
    return {};
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace moodle_test
