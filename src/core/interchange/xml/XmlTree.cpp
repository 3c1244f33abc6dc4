// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/xml/XmlTree.h"

#include <QXmlStreamReader>

namespace interchange::xml {

// Clearing first drops any earlier data and error, so one reader can be used for file after file.
// The limit is set before any data is added.
void startReading(QXmlStreamReader& xml, const QByteArray& bytes) {
    xml.clear();
    xml.setEntityExpansionLimit(kEntityExpansionLimit);
    xml.addData(bytes);
}

bool Node::hasElements() const {
    for (const Node& c : children) {
        if (!c.isText()) return true;
    }
    return false;
}

const Node* Node::child(QStringView childName) const {
    for (const Node& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

std::vector<const Node*> Node::childrenNamed(QStringView childName) const {
    std::vector<const Node*> found;
    for (const Node& c : children) {
        if (c.name == childName) found.push_back(&c);
    }
    return found;
}

// Depth-first, with each element before its children, so out comes in document order. Text runs
// are skipped and never matched.
void Node::collect(QStringView wanted, std::vector<const Node*>& out) const {
    for (const Node& c : children) {
        if (c.isText()) continue;
        if (c.name == wanted) out.push_back(&c);
        c.collect(wanted, out);
    }
}

std::vector<const Node*> Node::all(QStringView wanted) const {
    std::vector<const Node*> out;
    collect(wanted, out);
    return out;
}

// Searches in the same order as all(), so it returns what all() would put first, but it stops at
// the first match.
const Node* Node::first(QStringView wanted) const {
    for (const Node& c : children) {
        if (c.isText()) continue;
        if (c.name == wanted) return &c;
        if (const Node* found = c.first(wanted)) return found;
    }
    return nullptr;
}

QString Node::ownText() const {
    QString out;
    for (const Node& c : children) {
        if (c.isText()) out += c.text;
    }
    return out;
}

void Node::appendText(QString& out) const {
    for (const Node& c : children) {
        if (c.isText()) {
            out += c.text;
        } else {
            c.appendText(out);
        }
    }
}

QString Node::allText() const {
    QString out;
    appendText(out);
    return out;
}

TreeReader::TreeReader(Kind (*kindOf)(QStringView name), Limits limits)
    : kindOf_(kindOf), limits_(limits) {}

// Names are found by a linear search, and each new name is classified by kindOf_ once. Past 256
// names a new one goes into spare_, which the next unknown name overwrites. A returned reference
// is therefore used only before intern is called again.
const TreeReader::Name& TreeReader::intern(QStringView name) {
    for (const Name& known : names_) {
        if (known.text == name) return known;
    }
    Name added{name.toString(), kindOf_(name)};
    // A format has some hundred element names; a file of more is not
    // searched ever longer.
    constexpr std::size_t kKeptNames = 256;
    if (names_.size() >= kKeptNames) {
        spare_ = std::move(added);
        return spare_;
    }
    names_.push_back(std::move(added));
    return names_.back();
}

// depth counts every open element read, open holds only the kept ones, and text holds the mode of
// each entry in open. An element is kept only while open.size() equals depth, meaning every
// element around it was kept. For example, an element whose kind is not kept takes depth from 1 to
// 2 while open stays at 1. Everything inside it is then skipped, and its end tag finds 1 != 2 and
// pops nothing.
bool TreeReader::read(QXmlStreamReader& xml, Node& root, int line) {
    qint64 elements = 0;
    const Name& rootName = intern(xml.name());
    root = Node{};
    root.name = rootName.text;
    root.attributes = xml.attributes();
    root.line = line;
    std::vector<Node*> open{&root};
    // What each open element keeps of its text; inside one that keeps all,
    // every element does.
    std::vector<Text> text{rootName.kind.text};
    int depth = 1;  // of the element being read
    while (depth > 0 && !xml.atEnd()) {
        // The line before the token is read is where its start tag begins.
        const int before = static_cast<int>(xml.lineNumber());
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The element that takes the count past the limit is still added. After it nothing more is
        // kept, but the loop reads on to the root's end tag.
        const bool within = elements <= limits_.elements;
        const bool kept = static_cast<int>(open.size()) == depth && within;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (!kept || depth > limits_.depth) continue;
            const Name& name = intern(xml.name());
            if (!name.kind.isKept) continue;
            ++elements;
            // Adding to the parent's children may move its earlier siblings, but none of them is
            // in open. Only the chain of ancestors is, and their own vectors do not change while
            // they are open.
            Node& child = open.back()->children.emplace_back();
            child.name = name.text;
            child.attributes = xml.attributes();
            child.line = limits_.linesAtTagStart ? before : static_cast<int>(xml.lineNumber());
            open.push_back(&child);
            text.push_back(text.back() == Text::All ? Text::All : name.kind.text);
        } else if (token == QXmlStreamReader::EndElement) {
            if (static_cast<int>(open.size()) == depth) {
                open.pop_back();
                text.pop_back();
            }
            --depth;
        } else if (token == QXmlStreamReader::Characters && within) {
            // Text inside elements too deep to keep belongs to the one
            // around them that keeps all its text.
            if (!kept && text.back() != Text::All) continue;
            switch (text.back()) {
                case Text::None:
                    continue;
                case Text::All:
                    break;
                case Text::NoLayout:
                    if (xml.isWhitespace()) continue;
                    break;
                case Text::Folded:
                    // Between HTML's tags on lines of their own a browser
                    // shows blanks as one.
                    if (xml.isWhitespace() && xml.text().contains(u'\n')) {
                        static const QString kBlank = QStringLiteral(" ");
                        open.back()->children.emplace_back().text = kBlank;
                        continue;
                    }
                    break;
            }
            open.back()->children.emplace_back().text = xml.text().toString();
        }
    }
    // Also false when the reader reported an error, as when the data ends before the root's end
    // tag.
    return elements <= limits_.elements && !xml.hasError();
}

}  // namespace interchange::xml
