// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws a sample exam's picture from its drawing, on white, at a given size.
//
//   draw_picture DRAWING.svg OUTPUT.png WIDTH HEIGHT

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "draw_picture: %s\n", qPrintable(message));
    return 1;
}

int DrawPicture(const QString& drawing, const QString& output, int width, int height) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid()) return Fail("cannot read the drawing " + drawing);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(output, "PNG")) return Fail("cannot write " + output);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() != 4) return Fail("usage: draw_picture DRAWING.svg OUTPUT.png WIDTH HEIGHT");
    // Drawings hold text, and text needs the font database of a GUI
    // application; none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return DrawPicture(args[0], args[1], args[2].toInt(), args[3].toInt());
}
