// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace exam {

namespace text {

// A Qt time format with its time-zone part ("t" and longer runs of "t") taken
// out, together with the blanks and brackets that only set the zone apart:
// "h:mm:ss AP t" becomes "h:mm:ss AP" and "HH:mm:ss (t)" becomes "HH:mm:ss".
// A history record's 12-character time field then holds the whole time.
// Quoted text stays as written. A format of nothing but a zone becomes "HH:mm:ss".
QString timeFormatWithoutZone(const QString& format);

}  // namespace text

}  // namespace exam
