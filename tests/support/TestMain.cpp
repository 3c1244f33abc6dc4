// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include "Language.h"

// Widget tests run in-process on Qt's offscreen platform; no display needed.
// The user's data folder (the question memory) and configuration folder (what
// Qt's file dialogs keep) are fresh temporary ones, so that no test reads or
// writes the real ones.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    if (!dataHome.isValid() || !configHome.isValid()) return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    // A machine's default font differs with the fonts it happens to have. The
    // window tables hold under another one too (ctest runs them so), since
    // every window lays itself out in the fonts it names.
    if (const QString family = qEnvironmentVariable("QUANDREL_TEST_DEFAULT_FONT");
        !family.isEmpty())
        QApplication::setFont(QFont(family, 13));
    // The program's English, plural forms included, as it reads under the C
    // locale; a test of another language sets its own.
    UseLanguage(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
