// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "core/exam/TopicPath.h"

// A topic as file form writes it, "Rules/Purpose"; "" for none.
inline exam::TopicPath Path(const char* fileForm) {
    return exam::TopicPath::fromFileForm(QString::fromUtf8(fileForm));
}

// A topic each, in file form.
inline std::vector<exam::TopicPath> Paths(std::initializer_list<const char*> fileForms) {
    std::vector<exam::TopicPath> paths;
    for (const char* f : fileForms) paths.push_back(Path(f));
    return paths;
}
