// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history/HistoryRecord.h"

#include <algorithm>
#include <cstring>

#include "core/exam/Codepage.h"

namespace history {

QString HistoryRecord::getText(HistoryField f) const {
    const exam::FieldPlace p = placeOf(f);
    // The text is decoded from the record's bytes over the field's full width, starting at its
    // offset.
    return exam::codepage::decode(bytes_.data() + p.offset, p.width);
}

void HistoryRecord::setText(HistoryField f, const QString& s) {
    const exam::FieldPlace p = placeOf(f);
    // The text is cut to the field's width in characters before encoding, and the copy is also
    // capped at the width in bytes. The field is blanked first, so a shorter text leaves blanks
    // rather than the end of the old one.
    const QByteArray encoded = exam::codepage::encode(s.left(p.width));
    std::memset(bytes_.data() + p.offset, ' ', p.width);
    std::memcpy(bytes_.data() + p.offset, encoded.constData(),
                std::min<std::size_t>(encoded.size(), p.width));
}

qint16 HistoryRecord::getInt(HistoryField f) const {
    const int offset = placeOf(f).offset;
    const auto lo = static_cast<unsigned char>(bytes_[offset]);
    const auto hi = static_cast<unsigned char>(bytes_[offset + 1]);
    // Little-endian, low byte first: bytes 0x2C 0x01 read as 300. Going through quint16 makes
    // stored values of 0x8000 and above come back negative.
    return static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}

void HistoryRecord::setInt(HistoryField f, qint16 v) {
    const int offset = placeOf(f).offset;
    // The value's two's-complement bits are stored, so getInt returns exactly what was set,
    // negatives included.
    const auto u = static_cast<quint16>(v);
    bytes_[offset] = static_cast<char>(u & 0xFF);
    bytes_[offset + 1] = static_cast<char>(u >> 8);
}

}  // namespace history
