// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace exam {

namespace {
// The language of the program's own translation, as installed last.
QLocale gNumberLocale = QLocale::c();
}  // namespace

QLocale numberLocale() { return gNumberLocale; }

void installTranslations(QCoreApplication& app, const QLocale& locale) {
    const auto install = [&app](const QLocale& language, const QString& name,
                                const QString& folder) {
        auto* translator = new QTranslator(&app);
        if (translator->load(language, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
        return false;
    };
    install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // A language the program has no translation for reads English, and English
    // takes its plural forms ("1 question", "2 questions") from a small
    // translation of its own.
    if (install(locale, QStringLiteral("quandrel"), QStringLiteral(":/i18n"))) {
        gNumberLocale = QLocale(locale.language(), locale.territory());
    } else {
        install(QLocale(QLocale::English), QStringLiteral("quandrel"), QStringLiteral(":/i18n"));
        gNumberLocale = QLocale::c();
    }
    gNumberLocale.setNumberOptions(QLocale::DefaultNumberOptions);
}

void removeTranslations(QCoreApplication& app) {
    gNumberLocale = QLocale::c();
    for (QTranslator* translator : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace exam
