// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Whether the program is on its way out and closing its windows itself: it
// was asked to quit, it is ending at a request from outside, or the desktop
// session is ending. A window closed then was not closed by the user, and a
// run open in it is left to resume.
bool isShuttingDown();

// Starts watching the application for a quit. The first call watches; later
// calls do nothing. The exam window calls it when it opens.
void watchForShutdown();

// Whether the program is ending at a request from outside (SIGTERM, SIGINT,
// SIGHUP): no message box shows any more, and each question takes its safe
// answer, the one Esc gives.
bool isEnding();

// Closes every message box, file or print dialog and modal window that is
// up, the last opened first. A box or dialog waiting in its own event loop
// returns as if cancelled.
void closeModalWindows();

// Ends the program at a request from outside, in whatever state it is: the
// boxes and modal windows close, `closeWindows` closes the rest as Exit does,
// and the event loops end even where a window would stay open.
void endProgram(const std::function<void()>& closeWindows);
