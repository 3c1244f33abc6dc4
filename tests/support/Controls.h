// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// A window's control found by its object name, as a user finds it by its
// caption. Windows keep their controls private; tests reach them this way.
// A missing control fails the test with the control's name (GoogleTest
// reports the exception) rather than crashing on a null pointer.
template <typename W>
W* Control(const QObject& window, const QString& name) {
    W* found = window.findChild<W*>(name);
    if (!found) {
        throw std::runtime_error("no control named " + name.toStdString() + " of that kind in " +
                                 window.objectName().toStdString());
    }
    return found;
}

template <typename W>
W* Control(const QObject* window, const QString& name) {
    return Control<W>(*window, name);
}

// One of a row of like controls, named like "choiceLabels_2".
template <typename W>
W* Control(const QObject& window, const QString& name, int index) {
    return Control<W>(window, QStringLiteral("%1_%2").arg(name).arg(index));
}
