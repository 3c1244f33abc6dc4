// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace exam {

// Where a field lies in a fixed-length record: its first byte and its width.
struct FieldPlace {
    int offset;
    int width;
};

}  // namespace exam
