// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window benchmarks share: a platform that answers every message box
// without a person, and a main() that runs Google Benchmark inside a
// QApplication on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "widgets/Platform.h"

// Answers every question with `answer` (Yes unless set) and every other
// message with OK, and counts the OK messages: a good run shows none.
class QuietPlatform : public Platform {
  public:
    Answer message(QWidget*, const QString&, const QString&, Buttons buttons,
                   std::optional<Answer> = std::nullopt) override {
        if (buttons == Buttons::OK) ++notices;
        return buttons == Buttons::OK ? Answer::OK : answer;
    }
    std::optional<FileChoice> openFileDialog(QWidget*, const QString&) override { return {}; }
    std::optional<FileChoice> saveFileDialog(QWidget*, const QString&,
                                             const SaveStart& = {}) override {
        return {};
    }
    bool printDialog(QWidget*, QPrinter&) override { return false; }
    void shellOpen(const QString&) override {}
    QString programFolder() override { return {}; }
    QString dateText() override { return {}; }
    QString timeText() override { return {}; }
    quint64 clockSeed() override { return 0; }
    Answer answer = Answer::Yes;
    int notices = 0;
};

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
