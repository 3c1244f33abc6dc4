// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace exam {

// Installs the program's own translation and Qt's (message-box buttons,
// standard dialogs) for the language of `locale`, where they exist. Every
// other language gets the English plural forms: the texts in the code are the
// English ones, but a counted text there reads "question(s)".
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

// Takes the translators InstallTranslations put on `app` off again.
void removeTranslations(QCoreApplication& app);

// The locale numbers on screen are written in: that of the language the
// program reads in, so that one language has one number format ("75.00%" in
// English on every system, "75,00 %" in German). Files and the command line
// keep "." decimals whatever it is.
QLocale numberLocale();

// A text constant translated where it is used: constants are made before any
// translator is installed. lupdate sees the text through QT_TRANSLATE_NOOP.
struct TranslatedText {
    const char* context;
    const char* source;
    operator QString() const { return QCoreApplication::translate(context, source); }
};

}  // namespace exam
