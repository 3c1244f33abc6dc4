// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/edit/QuestionFields.h"
#include "core/exam/ExamRecord.h"
#include "core/interchange/Interchange.h"

class QXmlStreamWriter;

namespace interchange {
class ZipWriter;
}

// What the two QTI writers share: the questions as items, checked once, and
// the pictures they show, each put in the package once.
namespace interchange::qti {

struct Choice {
    QChar letter;  // A to E, as in the exam
    QString text;
    bool isRight = false;
};

// A question as a package holds it.
struct Item {
    int number = 0;  // in the exam, from 1
    exam::QuestionType type = exam::QuestionType::MultipleChoice;
    edit::QuestionFields fields;
    // The choices of a multiple-choice question, blank ones left out.
    std::vector<Choice> choices;
    // The question's first line, for the lists of the learning platform.
    QString title;
    // The picture's entry in the package; empty for none.
    QString picture;
};

// How a format carries texts. QTI 1.2 carries them as HTML inside character
// data, where a character reference holds any character; QTI 2.1 as XML
// markup, which can hold no control character.
enum class Texts { EscapedHtml, Markup };

class Items {
  public:
    // `pictureFolder` is where the pictures go in the package, with its
    // trailing "/".
    Items(Exported& out, const QString& examDir, Texts texts, const QString& pictureFolder);

    // The question as an item; none when it is skipped, which is noted.
    std::optional<Item> item(int number, const exam::ExamRecord& record);

    struct Picture {
        QString entry;
        QByteArray bytes;
    };
    // The pictures of the items made so far, in the order first shown.
    const std::vector<Picture>& pictures() const { return pictures_; }

  private:
    void note(int number, const QString& text);
    std::optional<Item> skip(int number, const QString& text);
    // The picture's entry, reading it the first time; empty when it cannot
    // be read, which is noted.
    QString picture(int number, const QString& name);

    Exported& out_;
    QString examDir_;
    Texts texts_;
    QString pictureFolder_;
    std::vector<Picture> pictures_;
    QHash<QString, QString> entryOfName_;  // picture field -> entry
    QHash<QString, bool> entryTaken_;
};

// A package path as a URI reference: every segment percent-encoded.
QString href(const QString& entry);

// Character data with every CR as a reference: an XML reader turns a CR that
// is written out into a LF.
void characters(QXmlStreamWriter& xml, const QString& text);

// The start of an XML file: the declaration and automatic indenting.
void startDocument(QXmlStreamWriter& xml);

// A title without control characters or line breaks, or `fallback` when
// nothing is left.
QString cleanTitle(const QString& title, const QString& fallback);

// Adds the pictures and closes the package into out.bytes. When the package
// cannot be made, nothing counts as written and a note says why.
void finishPackage(ZipWriter& zip, const Items& items, Exported& out);

}  // namespace interchange::qti
