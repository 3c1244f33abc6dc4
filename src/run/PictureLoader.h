#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

class Platform;
class QWidget;

// Loads a picture file for a viewer. When the file is missing or cannot be
// read as a picture, shows a "File Error" message naming the file and the
// reason and gives nothing, so no empty viewer opens.
std::optional<QPixmap> LoadPicture(Platform& platform, QWidget* parent, const QString& path);
