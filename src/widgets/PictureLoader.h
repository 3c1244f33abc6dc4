// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

class Platform;
class QWidget;

// Pictures above this many pixels (about 256 MB decoded) are refused
// unread, so a huge picture cannot exhaust memory.
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

// Loads a picture file for a viewer. When the file is missing or cannot be
// read as a picture, shows a "File Error" message naming the file and the
// reason and gives nothing, so no empty viewer opens.
std::optional<QPixmap> loadPicture(Platform& platform, QWidget* parent, const QString& path);
