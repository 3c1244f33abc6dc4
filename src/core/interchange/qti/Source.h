// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/interchange/bank/Bank.h"
#include "core/interchange/package/ZipPackage.h"
#include "core/interchange/xml/XmlTree.h"

class QXmlStreamReader;

// What the QTI 1.2 and 2.1 readers share: the source they read (a package
// or one file) with the tree each item is read into, the notes about items,
// the mapping of an item's choices or accepted answers and picture into a
// question, and the HTML of an item's texts.
namespace interchange::qti {

// An item of more elements than this is no question anyone wrote.
inline constexpr int kMaxNodes = 100000;

// Parts of a QTI 2.1 item body that are no part of the question as asked:
// feedback shown after answering and texts for the test's staff.
bool isHiddenBlock(QStringView name);

// The content of an element as HTML, hidden blocks left out and the element
// `replaced` (an interaction) replaced by `replacement`.
QString htmlOf(const xml::Node& node, const xml::Node* replaced = nullptr,
               const QString& replacement = {});
QString plainOfHtml(const QString& html);

// A name or identifier read case-insensitively, blanks dropped at both ends.
QString folded(const QString& text);

// A number as scoring writes it; NaN when it is none.
double scoreValue(const QString& text);

// The feedback the explanation takes: the general or "correct" one if there
// is one (by its identifier or title, or shown for the right answer), else
// the first.
struct Feedback {
    QString id;
    QString title;
    QString text;

    bool isNamed(QLatin1StringView start) const {
        return folded(id).startsWith(start) || folded(title).startsWith(start);
    }
};
QString chosenFeedback(const std::vector<Feedback>& all, const QStringList& shownWhenRight);

// The source being read, and what the items of its files give.
class Source {
  public:
    explicit Source(bank::Parsed& parsed);

    // Why the source cannot be read at all; the first reason stays.
    const QString& failure() const { return parsed_.failure; }
    void fail(const QString& why);

    // Reads the item whose start tag `xml` stands on into `item`, and its
    // label: its title, or else the attribute `idAttribute`. False when the
    // XML breaks off, and when the item has more than kMaxNodes elements,
    // which skips it with a note.
    bool readItem(QXmlStreamReader& xml, xml::Node& item, QLatin1StringView idAttribute,
                  QString& label);

    // A note at `line` of the file being read.
    void note(int line, const QString& text);
    // A note about an item, naming it.
    void itemNote(const QString& label, int line, const QString& text);
    // An item left out, with a note naming it.
    void skip(const QString& label, int line, const QString& text);
    // An item is imported when it asks exactly one thing; otherwise it is
    // skipped with a note saying why. Returns whether it was skipped.
    bool skipsUnlessOneAnswer(const QString& label, int line, std::size_t asked);
    // An item of a kind no question of the editor can hold, left out.
    void skipKind(const QString& label, int line, const QString& kind);
    // A question of the file being read, starting at `line`, in the topic
    // set last.
    bank::Question newQuestion(int line, const QString& label) const;
    void setTopic(const exam::TopicPath& topic) { topic_ = topic; }
    // Choices mapped by which are right. Skips and returns false when the
    // question cannot be held.
    bool mapChoices(bank::Question& q, const QString& label, int line, const QStringList& texts,
                    const std::vector<bool>& right, bool single);
    // The first accepted answer as a fill-in question's; the others are
    // noted. Skips and returns false when there is none.
    bool mapFill(bank::Question& q, const QString& label, int line, const QStringList& accepted);
    // The first picture of an item that lies inside the package becomes its
    // picture.
    void takePicture(bank::Question& q, const QString& label, const xml::Node& body);
    // A question mapped whole, in the source's order.
    void add(bank::Question&& q);

    // A group's selection, `count` as the source writes it: the Per run of
    // `node`, or of the node of the Canvas bank `bankRef` names when it is not
    // empty. A count that is not a whole number above 0 is left out. `atLeast`
    // is the At least our own packages write beside it; none when it is no
    // whole number.
    void addDraw(const exam::TopicPath& node, const QString& count, const QString& bankRef = {},
                 const QString& atLeast = {});
    // The topic of the questions of the Canvas bank named `bankRef`.
    void setBankTopic(const QString& bankRef, const exam::TopicPath& topic);
    // The draws into the parsed source, in the source's order, once every file
    // is read: a draw from a bank with no topic (or none in the source) is left
    // out.
    void finishDraws();

  protected:
    // An entry of the package; none, and the source failed, when it cannot
    // be read.
    std::optional<QByteArray> read(const QString& name);

    bank::Parsed& parsed_;
    std::unique_ptr<package::ZipPackage> package_;  // none for a bare file
    QHash<QString, QByteArray> pictures_;
    xml::TreeReader tree_;  // its element names shared by every file
    QString file_;          // the file being read, and its folder
    QString base_;
    int part_ = 0;
    exam::TopicPath topic_;

  private:
    struct Draw {
        exam::TopicPath node;
        QString bank;
        qint32 perRun = 0;
        std::optional<qint32> atLeast;
    };
    std::vector<Draw> draws_;
    QHash<QString, exam::TopicPath> bankTopics_;
};

}  // namespace interchange::qti
