// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the program's own translation and Qt's (message-box buttons,
// standard dialogs) for the language of `locale`, where they exist. English
// needs none: the texts in the code are the English ones.
void InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale());
