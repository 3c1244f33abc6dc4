// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QLocale>

#include "core/exam/Translations.h"

// Puts the program's translators for `locale` on the application, in place
// of those there, as the program does from the system's language.
inline void UseLanguage(const QLocale& locale) {
    exam::removeTranslations(*QCoreApplication::instance());
    exam::installTranslations(*QCoreApplication::instance(), locale);
}

// Sets the language for one test: Qt's default locale plus the translators
// InstallTranslations picks for it. Afterwards the tests read English again,
// as under the C locale the test programs start with.
class Language {
  public:
    explicit Language(const QLocale& locale) : saved_(QLocale()) {
        QLocale::setDefault(locale);
        UseLanguage(locale);
    }
    ~Language() {
        UseLanguage(QLocale::c());
        QLocale::setDefault(saved_);
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

  private:
    QLocale saved_;
};
