/*
 * Reads an image file into a pixmap for a viewer. On any failure it shows a file-error message
 * with the path in native form and the reason, and returns nothing.
 */
#include "run/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "exam/ExamStore.h"
#include "ui/Platform.h"

std::optional<QPixmap> LoadPicture(Platform& platform, QWidget* parent, const QString& path) {
    QString reason;
    QFile file(path);
    // The folder check comes first, so a folder gets a plain reason rather than an open or read
    // error.
    if (QFileInfo(path).isDir()) {
        reason = QStringLiteral("This is a folder, not a picture file.");
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        QImageReader reader(&file);
        const QImage image = reader.read();
        if (!image.isNull()) return QPixmap::fromImage(image);
        reason = reader.errorString();
    }
    platform.Message(parent,
                     QStringLiteral("The picture file %1 could not be shown.\n\n%2")
                         .arg(QDir::toNativeSeparators(path), reason),
                     store::kFileErrorTitle, Platform::Buttons::OK);
    return std::nullopt;
}
