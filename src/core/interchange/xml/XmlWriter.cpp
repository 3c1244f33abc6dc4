// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/xml/XmlWriter.h"

#include <QChar>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace interchange::xml {

namespace {

// The most bytes one UTF-16 unit can take once escaped: "&quot;".
constexpr qsizetype kMostPerUnit = 6;

char* copy(char* to, QLatin1StringView ascii) {
    std::memcpy(to, ascii.data(), static_cast<std::size_t>(ascii.size()));
    return to + ascii.size();
}

// Only non-ASCII code points arrive here, so the shortest form written is two bytes. For U+00E9,
// 0xC0 | 0x03 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
char* utf8(char* to, char32_t c) {
    if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
    return to;
}

}  // namespace

// bytes_ is sized, not just reserved. Its size is the room available, and used_ counts what is
// written, so the bytes past used_ mean nothing.
XmlWriter::XmlWriter(qsizetype reserve, int depth) : base_(depth) {
    bytes_.resize(std::max<qsizetype>(reserve, 64));
}

void XmlWriter::grow(qsizetype n) { bytes_.resize(std::max(2 * bytes_.size(), used_ + n)); }

XmlWriter& XmlWriter::declaration() {
    put(QLatin1StringView(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    return *this;
}

// The root of a fresh whole document gets -1, so the output does not start with a line break.
// After the declaration the root goes on a new line at indent 0, and in a part at base_.
int XmlWriter::childIndent() {
    // The root after the declaration, or an element of a part.
    if (open_.empty()) return used_ > 0 || base_ > 0 ? base_ : -1;
    Open& parent = open_.back();
    parent.holdsElements = true;
    return parent.mixed || parent.holdsText ? -1 : depth();
}

XmlWriter& XmlWriter::start(QLatin1StringView name) {
    // A child of a mixed element, or of one that already holds text, is mixed too, so everything
    // below it stays on one line.
    const bool mixed = !open_.empty() && (open_.back().mixed || open_.back().holdsText);
    const int indent = childIndent();
    // ">" of the start tag before, the line break and "<" name, at once:
    // these are most of what a package's files hold.
    char* to = room(2 + 2 * std::max(indent, 0) + 1 + name.size());
    char* const from = to;
    if (startTagOpen_) *to++ = '>';
    if (indent >= 0) {
        *to++ = '\n';
        std::memset(to, ' ', static_cast<std::size_t>(2 * indent));
        to += 2 * indent;
    }
    *to++ = '<';
    to = copy(to, name);
    used_ += to - from;
    open_.push_back({name, mixed});
    startTagOpen_ = true;
    return *this;
}

// mixed is set only after start, so this element's own start tag is placed like any other; only
// its content stays on one line.
XmlWriter& XmlWriter::startMixed(QLatin1StringView name) {
    start(name);
    open_.back().mixed = true;
    return *this;
}

// Three bytes for the blank, '=' and the opening quote. The quote is stored without advancing to
// and is counted by the used_ step.
XmlWriter& XmlWriter::attribute(QLatin1StringView name, QStringView value) {
    char* to = room(name.size() + 3);
    *to++ = ' ';
    to = copy(to, name);
    *to++ = '=';
    *to = '"';
    used_ += name.size() + 3;
    escaped(value, true);
    put(QLatin1StringView("\""));
    return *this;
}

XmlWriter& XmlWriter::attribute(QLatin1StringView name, qint64 value) {
    put(QLatin1StringView(" "));
    put(name);
    put(QLatin1StringView("=\""));
    // 20 characters cover the longest qint64, -9223372036854775808.
    constexpr qsizetype kDigits = 20;
    char* to = room(kDigits);
    used_ += std::to_chars(to, to + kDigits, value).ptr - to;
    put(QLatin1StringView("\""));
    return *this;
}

XmlWriter& XmlWriter::attribute(QLatin1StringView name, QLatin1StringView markup) {
    put(QLatin1StringView(" "));
    put(name);
    put(QLatin1StringView("=\""));
    put(markup);
    put(QLatin1StringView("\""));
    return *this;
}

XmlWriter& XmlWriter::text(QStringView text) {
    closeStartTag();
    if (!open_.empty()) open_.back().holdsText = true;
    escaped(text, false);
    return *this;
}

XmlWriter& XmlWriter::cdata(QStringView text) {
    closeStartTag();
    if (!open_.empty()) open_.back().holdsText = true;
    put(QLatin1StringView("<![CDATA["));
    const QByteArray bytes = text.toUtf8();
    std::memcpy(room(bytes.size()), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    used_ += bytes.size();
    put(QLatin1StringView("]]>"));
    return *this;
}

// childIndent runs first so that the parent is marked as holding elements, which puts its end tag
// on a line of its own.
XmlWriter& XmlWriter::comment(QStringView text) {
    const int indent = childIndent();
    closeStartTag();
    if (indent >= 0) {
        char* to = room(1 + 2 * indent);
        *to++ = '\n';
        std::memset(to, ' ', static_cast<std::size_t>(2 * indent));
        used_ += 1 + 2 * indent;
    }
    put(QLatin1StringView("<!--"));
    escaped(text, false);
    put(QLatin1StringView("-->"));
    return *this;
}

// An element must be open. If its start tag is still open, it ends as "/>". Otherwise its end tag
// goes on a new line only when it held elements and no text, at depth() after the pop, its own
// level. For example, start("a").start("b").end().end() on a fresh writer gives "<a>\n
// <b/>\n</a>".
XmlWriter& XmlWriter::end() {
    const Open element = open_.back();
    open_.pop_back();
    if (startTagOpen_) {
        put(QLatin1StringView("/>"));
        startTagOpen_ = false;
        return *this;
    }
    const int indent = element.holdsElements && !element.holdsText && !element.mixed ? depth() : -1;
    char* to = room(1 + 2 * std::max(indent, 0) + 2 + element.name.size() + 1);
    char* const from = to;
    if (indent >= 0) {
        *to++ = '\n';
        std::memset(to, ' ', static_cast<std::size_t>(2 * indent));
        to += 2 * indent;
    }
    *to++ = '<';
    *to++ = '/';
    to = copy(to, element.name);
    *to++ = '>';
    used_ += to - from;
    return *this;
}

// text closes the start tag even for empty content, so this writes "<n></n>" and never "<n/>".
XmlWriter& XmlWriter::element(QLatin1StringView name, QStringView content) {
    return start(name).text(content).end();
}

// Marking the innermost element as holding elements puts its end tag on its own line, after the
// parts other writers add. The buffer leaves with the bytes, so the next write grows a new one
// from empty.
QByteArray XmlWriter::takeWritten() {
    closeStartTag();
    if (!open_.empty()) open_.back().holdsElements = true;
    bytes_.resize(used_);
    used_ = 0;
    return std::exchange(bytes_, {});
}

XmlWriter& XmlWriter::endDocument() {
    while (!open_.empty()) end();
    // Only a whole document ends with a line break; a part does not.
    if (base_ == 0) put(QLatin1StringView("\n"));
    return *this;
}

void XmlWriter::escaped(QStringView text, bool inAttribute) {
    // Reserves for the worst case up front. Six bytes per unit covers "&quot;", the three UTF-8
    // bytes of one unit, and the four bytes of a two-unit surrogate pair. used_ is advanced once,
    // at the end.
    char* const begin = room(kMostPerUnit * text.size());
    char* to = begin;
    const char16_t* from = text.utf16();
    const char16_t* const last = from + text.size();
    while (from < last) {
        const char16_t c = *from++;
        if (c >= 0x20 && c < 0x80 && c != u'&' && c != u'<' && c != u'>' && c != u'"') {
            *to++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
            case u'&':
                to = copy(to, QLatin1StringView("&amp;"));
                continue;
            case u'<':
                to = copy(to, QLatin1StringView("&lt;"));
                continue;
            case u'>':
                to = copy(to, QLatin1StringView("&gt;"));
                continue;
            case u'"':
                to = inAttribute || textQuotesEscaped_ ? copy(to, QLatin1StringView("&quot;"))
                                                       : (*to = '"', to + 1);
                continue;
            case u'\r':
                to = copy(to, QLatin1StringView("&#13;"));
                continue;
            // An attribute's value keeps its line breaks and tabs only as
            // references: a reader turns those written out into blanks.
            case u'\n':
                to = inAttribute ? copy(to, QLatin1StringView("&#10;")) : (*to = '\n', to + 1);
                continue;
            case u'\t':
                to = inAttribute ? copy(to, QLatin1StringView("&#9;")) : (*to = '\t', to + 1);
                continue;
            default:
                break;
        }
        // A surrogate pair becomes one code point. A lone surrogate, a control character other
        // than tab, LF and CR, and U+FFFE and U+FFFF all become U+FFFD.
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && from < last && QChar::isLowSurrogate(*from)) {
            code = QChar::surrogateToUcs4(c, *from++);
        } else if (c < 0x20 || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            code = QChar::ReplacementCharacter;
        }
        to = utf8(to, code);
    }
    used_ += to - begin;
}

}  // namespace interchange::xml
