// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <cstring>
#include <vector>

namespace interchange::xml {

// XML written straight into UTF-8 bytes, for the packages' files: tens of
// thousands of small documents, where a general stream writer costs more
// than everything else the export does.
//
// Elements are started and ended in order; an element that holds only
// elements gets each of them on a line of its own, indented by two blanks,
// and one that holds text keeps its content on one line. Texts and attribute
// values are escaped; names, namespaces and the other markup are written as
// given, so they must be well-formed already.
//
// XML 1.0 can hold no control character but tab, LF and CR. The callers
// refuse such texts first; should one still arrive, it is written as
// U+FFFD, so the document stays well-formed.
class XmlWriter {
  public:
    // `reserve` is how many bytes the document is expected to take. A
    // `depth` above 0 makes the writer write a part of a document: elements
    // inside that many open ones, which another writer starts and ends (see
    // takeWritten).
    explicit XmlWriter(qsizetype reserve = 4096, int depth = 0);

    // The declaration, with which a document starts.
    XmlWriter& declaration();

    // An element's start tag, left open for attributes. A mixed element's
    // content (text with elements such as <br/> in it) stays as written, on
    // one line, never indented.
    XmlWriter& start(QLatin1StringView name);
    XmlWriter& startMixed(QLatin1StringView name);
    XmlWriter& attribute(QLatin1StringView name, QStringView value);
    XmlWriter& attribute(QLatin1StringView name, qint64 value);
    // A value of the writer's own, such as a namespace, written as given.
    XmlWriter& attribute(QLatin1StringView name, QLatin1StringView markup);

    // Character data. A CR goes as a reference, since a reader turns a CR
    // written out into a LF.
    XmlWriter& text(QStringView text);

    // Character data as a CDATA section, written as it stands: it must hold
    // no "]]>" and no character XML cannot hold.
    XmlWriter& cdata(QStringView text);

    // A comment, placed as an element would be.
    XmlWriter& comment(QStringView text);

    // Double quotes in character data as "&quot;" too, as a general stream
    // writer writes them (attribute values always have them so).
    XmlWriter& escapeQuotesInText() {
        textQuotesEscaped_ = true;
        return *this;
    }

    // The end of the element started last: "/>" when it holds nothing.
    XmlWriter& end();

    // A start, its text and its end.
    XmlWriter& element(QLatin1StringView name, QStringView content);

    // The bytes written so far, the last start tag closed; the elements
    // stay open, to hold the parts other writers make at depth().
    QByteArray takeWritten();
    int depth() const { return base_ + static_cast<int>(open_.size()); }

    // Ends every element still open; a whole document ends with a line
    // break. Another document may follow, in the same bytes.
    XmlWriter& endDocument();
    qsizetype size() const { return used_; }

    // endDocument and takeWritten: the bytes, and the writer empty.
    QByteArray finish() {
        endDocument();
        return takeWritten();
    }

  private:
    struct Open {
        QLatin1StringView name;
        bool mixed = false;
        bool holdsElements = false;
        bool holdsText = false;
    };

    // Where `n` more bytes go.
    char* room(qsizetype n) {
        if (used_ + n > bytes_.size()) grow(n);
        return bytes_.data() + used_;
    }
    void grow(qsizetype n);
    void put(QLatin1StringView ascii) {
        std::memcpy(room(ascii.size()), ascii.data(), static_cast<std::size_t>(ascii.size()));
        used_ += ascii.size();
    }
    void closeStartTag() {
        if (!startTagOpen_) return;
        put(QLatin1StringView(">"));
        startTagOpen_ = false;
    }
    void escaped(QStringView text, bool inAttribute);
    // The indent of the line a child of the innermost element starts, or -1
    // when it stays on the line (in mixed content, after text); the parent
    // then holds elements.
    int childIndent();

    QByteArray bytes_;
    qsizetype used_ = 0;
    int base_ = 0;  // the open elements around a part
    std::vector<Open> open_;
    bool startTagOpen_ = false;
    bool textQuotesEscaped_ = false;
};

}  // namespace interchange::xml
