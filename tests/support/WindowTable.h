// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

// A window as a table of what a user meets in it: one line for the window and
// one for every named control and menu item, with its kind, place, caption,
// tooltip, the name a screen reader reads, and whether it is enabled and shown.
// The tables are checked in (tests/ui/tables); renaming code must leave them
// as they are. Object names are left out on purpose: they are the code's.
//
// QUANDREL_WRITE_TABLES=1 writes the tables afresh instead of comparing.
namespace window_table {

// The Qt class a control is made from: our own subclasses count as their base,
// so that renaming one of them changes no table.
inline QString QtKind(const QObject* o) {
    for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        if (name.size() > 1 && name[0] == u'Q' && name[1].isUpper()) return name;
    }
    return QStringLiteral("?");
}

inline QString Caption(const QObject* o) {
    for (const char* property : {"text", "title", "plainText", "currentText"}) {
        const QVariant v = o->property(property);
        if (v.isValid()) return v.toString();
    }
    return {};
}

inline QString Escaped(QString s) {
    return s.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'|', QStringLiteral("\\|"));
}

inline QString ScreenReaderName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

inline QString Flag(bool on, const char* yes, const char* no) {
    return QString::fromLatin1(on ? yes : no);
}

inline QStringList Describe(QWidget* window) {
    QStringList lines;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) continue;
        // A control inside another window (a viewer left open) is that window's.
        if (w->window() != window) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        lines << QStringLiteral("%1|%2,%3,%4x%5|%6|%7|%8|%9|%10")
                     .arg(QtKind(w))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(Escaped(Caption(w)), Escaped(w->toolTip()), Escaped(ScreenReaderName(w)),
                          Flag(w->isEnabled(), "enabled", "disabled"),
                          Flag(w->isVisibleTo(window), "shown", "hidden"));
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            lines << QStringLiteral("QAction|%1|%2|%3|%4|%5")
                         .arg(Escaped(menu->title()), Escaped(a->text()),
                              a->shortcut().toString(QKeySequence::PortableText),
                              Flag(a->isEnabled(), "enabled", "disabled"),
                              a->isCheckable() ? Flag(a->isChecked(), "checked", "unchecked")
                                               : QStringLiteral("plain"));
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.prepend(QStringLiteral("window|%1x%2|%3")
                      .arg(window->width())
                      .arg(window->height())
                      .arg(Escaped(window->windowTitle())));
    return lines;
}

// Compares the window with its checked-in table `name`. A test's temporary
// folder, which differs from run to run, is written as "<folder>/".
inline void ExpectMatches(QWidget* window, const QString& name, const QString& folder = {}) {
    const QString path =
        QStringLiteral(QUANDREL_SOURCE_DIR "/tests/ui/tables/") + name + QStringLiteral(".txt");
    QStringList lines = Describe(window);
    if (!folder.isEmpty()) lines.replaceInStrings(folder, QStringLiteral("<folder>/"));
    if (qEnvironmentVariableIntValue("QUANDREL_WRITE_TABLES") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write((lines.join(u'\n') + u'\n').toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no table " << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        EXPECT_TRUE(expected.contains(line))
            << name.toStdString() << " has, its table has not:\n  " << line.toStdString();
    }
    for (const QString& line : expected) {
        EXPECT_TRUE(lines.contains(line))
            << name.toStdString() << " lacks, its table has:\n  " << line.toStdString();
    }
    EXPECT_EQ(lines.size(), expected.size()) << name.toStdString();
}

}  // namespace window_table
