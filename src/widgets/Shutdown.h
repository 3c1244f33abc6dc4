// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the program is on its way out and closing its windows itself: it
// was asked to quit, or the desktop session is ending. A window closed then
// was not closed by the user, and a run open in it is left to resume.
bool isShuttingDown();

// Starts watching the application for a quit. The first call watches; later
// calls do nothing. The exam window calls it when it opens.
void watchForShutdown();
