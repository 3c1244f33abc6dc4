// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "core/GlobalData.h"
#include "core/Translations.h"
#include "ui/FrontPage.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quandrel"));
    InstallTranslations(app);

    GlobalData g;
    QtPlatform platform;
    FrontPage front(g, platform);
    front.Form_Load();
    return app.exec();
}
