// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/Codepage.h"

#include <array>

namespace exam {

namespace codepage {
namespace {

// 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar decodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

char encodeChar(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u) return static_cast<char>(0x80 + i);
    }
    return '?';
}

QString decode(const char* bytes, qsizetype length) {
    // Plain ASCII, nearly every field, reads the same as Latin-1: one wide
    // scan with no early exit, then Qt's own widening.
    unsigned char all = 0;
    for (qsizetype i = 0; i < length; ++i) all |= static_cast<unsigned char>(bytes[i]);
    if (length > 0 && all < 0x80) return QString::fromLatin1(bytes, length);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte < 0x80 ? QChar(byte) : decodeByte(byte);
    }
    return text;
}

void encodeInto(QStringView text, char* dest) {
    // A text of plain ASCII is found and narrowed in two loops with no branch,
    // which the compiler makes vector code of.
    const char16_t* ascii = text.utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < text.size(); ++i) all |= ascii[i];
    if (all < 0x80) {
        for (qsizetype i = 0; i < text.size(); ++i) dest[i] = static_cast<char>(ascii[i]);
        return;
    }
    const QChar* in = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        // Plain ASCII, nearly every character of a text, needs no table.
        dest[i] = u < 0x80 ? static_cast<char>(u) : encodeChar(in[i]);
    }
}

QByteArray encode(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(text, bytes.data());
    return bytes;
}

}  // namespace codepage

}  // namespace exam
