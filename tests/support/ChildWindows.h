// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>

// The window of kind W that `owner` opened (a child at any depth), or none:
// windows keep the ones they open to themselves. A closed window is found
// until it is deleted. Where several of a kind are there, the last found is
// the one opened last among those with the same parent.
template <typename W>
W* ChildWindow(const QObject& owner) {
    const QList<W*> found = owner.findChildren<W*>();
    return found.isEmpty() ? nullptr : found.last();
}

template <typename W>
W* ChildWindow(const QObject* owner) {
    return ChildWindow<W>(*owner);
}
