// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

class QWidget;
class Platform;

// Where an export to a CSV file goes: chosen in the save dialog, with ".csv"
// added to a name typed without it. A file already there is used only once the
// user has agreed to replace it; none when the user cancels or keeps it.
std::optional<QString> chooseCsvFile(Platform& platform, QWidget* parent);
