// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/base/InParallel.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/TopicPath.h"
#include "core/interchange/bank/Bank.h"

namespace interchange::xml {
class XmlWriter;
}  // namespace interchange::xml
namespace interchange::package {
class ZipWriter;
}  // namespace interchange::package

// What the two QTI writers share: the questions as items, checked once, and
// the pictures they show, each put in the package once.
namespace interchange::qti {

using bank::Exported;
using package::ZipWriter;
using xml::XmlWriter;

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
    // The picture's entry in the package, and its number among the
    // package's pictures (for identifiers); empty and 0 for none.
    QString picture;
    int pictureNumber = 0;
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

    // Makes the questions items in `parts` at the same time, each part on a
    // thread of its own (an exam may hold tens of thousands of questions):
    // `write(part, item)` gets each item the package can hold, in the exam's
    // order within its part. A question left out is noted and counted as
    // skipped. Gives the numbers of the items written, in order.
    std::vector<int> take(const std::vector<exam::ExamRecord>& questions,
                          const std::vector<base::Part>& parts,
                          const std::function<void(std::size_t, const Item&)>& write);

    struct Picture {
        QString entry;
        QByteArray bytes;
        int number = 0;
    };
    // The pictures of the items written, in the order first shown.
    const std::vector<Picture>& pictures() const { return pictures_; }

  private:
    // What one question gives, made apart from every other.
    struct Draft {
        std::optional<Item> item;  // none when the question is skipped
        std::vector<QString> notes;
        QString pictureName;
    };
    Draft draft(int number, const exam::ExamRecord& record) const;
    // Reads each picture the questions show, once, before the items are
    // made: an item names its picture's entry.
    void readPictures(const std::vector<exam::ExamRecord>& questions);

    struct PictureFile {
        Picture picture;  // no entry when it could not be read
        QString error;
    };
    Exported& out_;
    QString examDir_;
    Texts texts_;
    QString pictureFolder_;
    QHash<QString, PictureFile> pictureOfName_;  // the picture field's
    std::vector<Picture> pictures_;
};

// The declaration and the root element, in namespace `ns`, naming its
// schema's location.
void startDocument(XmlWriter& xml, QLatin1StringView root, QLatin1StringView ns,
                   QLatin1StringView schema);

// A package path as a URI reference: every segment percent-encoded.
QString href(const QString& entry);

// A title without control characters or line breaks, or `fallback` when
// nothing is left.
QString cleanTitle(const QString& title, const QString& fallback);

// The draw (Per run and At least) each node of `draws` gets in the package:
// those of the nodes `hasPlace` accepts (the first draw of a node, where two
// name it). Each other draw is left out with a note, first among the notes.
std::map<exam::TopicPath, bank::GroupDraw> placedDraws(
    const std::vector<bank::GroupDraw>& draws,
    const std::function<bool(const exam::TopicPath&)>& hasPlace, Exported& out);

// Adds the pictures and closes the package into out.bytes. When the package
// cannot be made, nothing counts as written and a note says why.
void finishPackage(ZipWriter& zip, const Items& items, Exported& out);

}  // namespace interchange::qti
