// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "app/CommandLine.h"
#include "core/exam/Translations.h"
#include "core/workspace/ExamWorkspace.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Quandrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUANDREL_VERSION));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    // Import, export, help and version need no window, and so no display.
    if (cli::isCommand(arguments)) {
        QCoreApplication app(argc, argv);
        nameTheProgram();
        exam::installTranslations(app);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(QCoreApplication::arguments(), out, err);
    }

    QApplication app(argc, argv);
    nameTheProgram();
    exam::installTranslations(app);

    QtPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    front.showSplash();
    if (const auto exam = cli::examToOpen(QCoreApplication::arguments())) {
        const QFileInfo file(*exam);
        front.tryLoadExam(file.absoluteFilePath(), file.fileName());
    }
    return app.exec();
}
