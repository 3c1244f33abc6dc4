// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture of 20000 × 20000 pixels would take 1.6 GB decoded: the loader
// refuses it with a message instead of exhausting memory.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>

#include "ChildStep.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "widgets/PictureLoader.h"

namespace {

quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return out + body + crc;
}

// A valid, black, one-bit PNG of the given size; it compresses to a few kilobytes.
QByteArray HugePng(quint32 side) {
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(side, ihdr.data());
    qToBigEndian<quint32>(side, ihdr.data() + 4);
    ihdr[8] = 1;  // bit depth; colour type 0 (grey), no interlace
    const QByteArray rows(static_cast<qsizetype>(side) * (1 + (side + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4);  // drop Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", zlib) +
           Chunk("IEND", {});
}

TEST(LargePicture, IsRefusedWithAMessageAndBoundedMemory) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("huge.png"), HugePng(20000));
    ScriptedPlatform platform;
    // The load runs in a child of its own, its memory measured from there, so
    // no earlier peak of this process can hide what the load takes. The child
    // sends back its growth in kilobytes and the one message it showed.
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        bool loaded = false;
        const long growth =
            PeakGrowthKb([&] { loaded = bool(loadPicture(platform, nullptr, path)); });
        report = QByteArray::number(static_cast<qlonglong>(growth)) + '\n' +
                 QByteArray::number(static_cast<qlonglong>(platform.messages.size()));
        if (!platform.messages.empty()) {
            report +=
                '\n' + (platform.messages[0].title + u'\n' + platform.messages[0].text).toUtf8();
        }
        return loaded ? 1 : 0;
    });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << "the huge picture was loaded";
    // growth, number of messages, then the first message's title and text
    const QStringList parts = QString::fromUtf8(child.report).split(u'\n');
    bool measured = false;
    const long growthKb = parts[0].toLong(&measured);
    ASSERT_TRUE(measured && growthKb >= 0) << "memory not measured: " << child.report.toStdString();
    EXPECT_LT(growthKb, 128 * 1024) << "kilobytes taken";
    ASSERT_GE(parts.size(), 4) << child.report.toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("1")) << "messages shown";
    const QString title = parts[2];
    const QString text = parts.mid(3).join(u'\n');
    EXPECT_EQ(title, QStringLiteral("File Error"));
    EXPECT_TRUE(text.contains(QStringLiteral("huge.png")));
    EXPECT_TRUE(text.contains(QStringLiteral("20000")));

    // The same kind of file at a size that fits loads as usual.
    const QString small = dir.WriteBytes(QStringLiteral("small.png"), HugePng(64));
    const auto ok = loadPicture(platform, nullptr, small);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->size(), QSize(64, 64));
}

}  // namespace
