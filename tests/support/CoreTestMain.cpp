// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Language.h"

// The core's tests need no window system: they run under a QCoreApplication.
// The user's data folder (the question memory) is a fresh temporary one, so
// that no test reads or writes the real one.
int main(int argc, char** argv) {
    QTemporaryDir dataHome;
    if (!dataHome.isValid()) return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QCoreApplication app(argc, argv);
    // The program's English, plural forms included, as it reads under the C
    // locale; a test of another language sets its own.
    UseLanguage(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
