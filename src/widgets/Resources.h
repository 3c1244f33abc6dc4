// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The pictures are compiled into the static library, whose resource
// initializer the linker leaves out unless something calls it; every window
// that shows one calls this first.
inline void initQuandrelResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(quandrel);
        return true;
    }();
    Q_UNUSED(done);
}
