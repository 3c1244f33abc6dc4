// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// The command line: `quandrel import`, `quandrel export`, `quandrel stats`,
// `quandrel forecast`, `--help` and `--version` run without a window;
// `quandrel [EXAM.dat]` starts the program.
namespace cli {

// Exit statuses of the commands.
inline constexpr int kWritten = 0;     // the target was written, or stats or forecast printed
inline constexpr int kNotWritten = 1;  // nothing was written, or nothing could be read
inline constexpr int kUsageError = 2;

// Whether the arguments (the program's name first) ask for a command rather
// than the window. Decided before any application object exists, so that a
// command needs no display.
bool isCommand(const QStringList& arguments);

// Runs a command: its output goes to `out`, its notes, messages and summary to
// `err`. Returns the exit status.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The exam named for the window to load at its start, if any.
std::optional<QString> examToOpen(const QStringList& arguments);

}  // namespace cli
