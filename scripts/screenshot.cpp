// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the README's screenshot: the main window with a sample exam loaded.
// Built and run by scripts/screenshot.sh; not part of the program.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot EXAM.dat OUTPUT.png\n");
        return 2;
    }
    const QString exam = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString output = QString::fromLocal8Bit(argv[2]);

    QtPlatform platform;
    MainWindow front(platform);
    front.load();
    front.show();
    if (!front.tryLoadExam(exam, QFileInfo(exam).fileName())) return 1;

    // Let the window settle on the display before it is grabbed.
    int result = 1;
    QTimer::singleShot(500, [&] {
        result = front.grab().save(output) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
