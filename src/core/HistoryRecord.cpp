// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/HistoryRecord.h"

#include <algorithm>
#include <cstring>

#include "core/Codepage.h"

QString HistoryRecord::UserName() const { return GetText(0, kUserNameWidth); }
QString HistoryRecord::TakenDate() const { return GetText(25, kDateWidth); }
QString HistoryRecord::TakenTime() const { return GetText(37, kTimeWidth); }

// Decodes exactly `width` bytes from `offset`, padding included; trimming is left to callers such
// as NameOf.
QString HistoryRecord::GetText(int offset, int width) const {
    return codepage::Decode(bytes_.data() + offset, width);
}

// The text is cut to `width` characters and the field is blanked before the copy. At most `width`
// bytes are copied, so a shorter text leaves trailing blanks and a longer encoding never spills
// into the next field.
void HistoryRecord::SetText(int offset, int width, const QString& s) {
    const QByteArray encoded = codepage::Encode(s.left(width));
    std::memset(bytes_.data() + offset, ' ', width);
    std::memcpy(bytes_.data() + offset, encoded.constData(),
                std::min<std::size_t>(encoded.size(), width));
}

// Low byte first: bytes 0x2C 0x01 give 300, and 0xFF 0xFF gives -1 through the unsigned-to-signed
// cast.
qint16 HistoryRecord::GetInt(int offset) const {
    const auto lo = static_cast<unsigned char>(bytes_[offset]);
    const auto hi = static_cast<unsigned char>(bytes_[offset + 1]);
    return static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}

// The reverse of GetInt: -1 writes 0xFF 0xFF, and 300 writes 0x2C then 0x01.
void HistoryRecord::SetInt(int offset, qint16 v) {
    const auto u = static_cast<quint16>(v);
    bytes_[offset] = static_cast<char>(u & 0xFF);
    bytes_[offset + 1] = static_cast<char>(u >> 8);
}
