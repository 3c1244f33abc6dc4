// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace exam {

// Exam and history files hold text as Windows-1252 bytes, one byte per
// character. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) decode to the control characters of the same value, so every
// byte survives a read and a write unchanged.
namespace codepage {

QChar decodeByte(unsigned char byte);

// Characters with no byte in the code page are stored as "?".
char encodeChar(QChar ch);

QString decode(const char* bytes, qsizetype length);
QByteArray encode(const QString& text);
// Encodes text.size() bytes into `dest`, with no array of its own.
void encodeInto(QStringView text, char* dest);

}  // namespace codepage

}  // namespace exam
