// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/PictureLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/exam/Status.h"
#include "widgets/Platform.h"

std::optional<QPixmap> loadPicture(Platform& platform, QWidget* parent, const QString& path) {
    QString reason;
    QFile file(path);
    // Checked before opening, so a folder gets a reason of its own rather than whatever opening it
    // reports.
    if (QFileInfo(path).isDir()) {
        reason =
            QCoreApplication::translate("PictureLoader", "This is a folder, not a picture file.");
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        QImageReader reader(&file);
        // The reader takes the size from the file's header without decoding it. An invalid size
        // skips the limit, and read() then decides.
        const QSize size = reader.size();
        // The product is taken in 64 bits so large sides cannot overflow int. For example, 10000 ×
        // 10000 = 100,000,000 is above 67,108,864 and is refused.
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
            // Decoding it would take gigabytes; refuse before reading the pixels.
            reason = QCoreApplication::translate(
                         "PictureLoader", "The picture is too large to show (%1 × %2 pixels).")
                         .arg(size.width())
                         .arg(size.height());
        } else {
            const QImage image = reader.read();
            if (!image.isNull()) return QPixmap::fromImage(image);
            // Reached when decoding fails; the reader's own error becomes the reason.
            reason = reader.errorString();
        }
    }
    // Every failure path ends here, with one message and no picture; a success has already
    // returned.
    platform.message(parent,
                     QCoreApplication::translate("PictureLoader",
                                                 "The picture file %1 could not be shown.\n\n%2")
                         .arg(QDir::toNativeSeparators(path), reason),
                     exam::store::kFileErrorTitle, Platform::Buttons::OK);
    return std::nullopt;
}
