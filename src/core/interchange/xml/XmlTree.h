// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <deque>
#include <vector>

class QXmlStreamReader;

// XML from outside as a tree, the one the Moodle XML and QTI readers map
// their questions from. A reader reads a file as a stream and builds a tree
// of one question at a time, within limits no input can pass: elements past
// a depth are read through but not kept, an element of too many elements is
// reported, and entity expansion is bounded.
namespace interchange::xml {

// The most characters the entities of one document may expand to. External
// entities are never resolved.
inline constexpr int kEntityExpansionLimit = 4096;

// Makes `xml` read `bytes` afresh, within the entity limit.
void startReading(QXmlStreamReader& xml, const QByteArray& bytes);

// What a tree keeps of the character data right inside an element.
enum class Text {
    None,      // nothing: only the blanks between its elements would gather
    All,       // all of it, and all inside the elements it holds
    NoLayout,  // all but runs of blanks, which are layout
    Folded,    // a run of blanks with a line end as one blank
};

// What a tree makes of an element, by its name.
struct Kind {
    bool isKept = true;  // false: left out with everything inside it
    Text text = Text::All;
};

// An element with everything inside it, or a run of text (no name).
struct Node {
    QString name;
    QString text;
    QXmlStreamAttributes attributes;
    std::vector<Node> children;
    int line = 0;

    bool isText() const { return name.isEmpty(); }
    bool hasAttribute(QLatin1StringView key) const { return attributes.hasAttribute(key); }
    QString attribute(QLatin1StringView key, const QString& fallback = {}) const {
        return hasAttribute(key) ? attributes.value(key).toString() : fallback;
    }
    bool hasElements() const;
    // The first element of that name right inside this one, and all of them.
    const Node* child(QStringView childName) const;
    std::vector<const Node*> childrenNamed(QStringView childName) const;
    // Every element of that name inside this one at any depth, in document
    // order, and the first of them.
    std::vector<const Node*> all(QStringView wanted) const;
    const Node* first(QStringView wanted) const;
    // The text runs right inside this element, and those at any depth.
    QString ownText() const;
    QString allText() const;

  private:
    void collect(QStringView wanted, std::vector<const Node*>& out) const;
    void appendText(QString& out) const;
};

struct Limits {
    int depth = 64;  // of the elements kept, the root's being 1
    // An element of more elements than this is not read whole.
    qint64 elements = 100000;
    // Whether an element's line is where its start tag starts, or where it
    // ends (as the reader reports it once the tag is read).
    bool linesAtTagStart = false;
};

// Builds trees from a reader standing on a start tag. The element names of a
// file are shared: the few names of a format are not allocated or looked up
// again for each element.
class TreeReader {
  public:
    TreeReader(Kind (*kindOf)(QStringView name), Limits limits);

    // Reads the element `xml` stands on into `root`, up to its end tag;
    // `line` is the root's own. False when it has more elements than the
    // limit (the rest is read through) or the XML breaks off.
    bool read(QXmlStreamReader& xml, Node& root, int line);

  private:
    struct Name {
        QString text;
        Kind kind;
    };
    const Name& intern(QStringView name);

    Kind (*kindOf_)(QStringView);
    Limits limits_;
    std::deque<Name> names_;  // a deque keeps what intern returned in place
    Name spare_;
};

}  // namespace interchange::xml
