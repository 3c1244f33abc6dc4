#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds Quandrel and starts it beside the sample exams.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Quandrel is a desktop program and needs a display, but none is set (DISPLAY is empty)." >&2
    echo "Run it on a desktop, or in a virtual display with:" >&2
    echo "    xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
# The working folder is where the sample exams are, so the Load dialog opens on them.
cd "$build/examples"
exec "$build/src/quandrel" "$@"
