// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    // Each translator is made a child of the application, so that RemoveTranslations finds it
    // later. One that fails to load is deleted at once, so only installed translators stay as
    // children.
    const auto install = [&app, &locale](const QString& name, const QString& folder) {
        auto* translator = new QTranslator(&app);
        // Looks in `folder` for a file named `name`, then "_", then a language of `locale`.
        if (translator->load(locale, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    };
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(QStringLiteral("quandrel"), QStringLiteral(":/i18n"));
}

void RemoveTranslations(QCoreApplication& app) {
    // Only the application's direct children are taken; each is uninstalled before it is deleted.
    for (QTranslator* translator : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
