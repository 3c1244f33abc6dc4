#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Quandrel into build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${BUILD_DIR:-$root/build}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && generator=()
options=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}")
# Only a caller that asks changes the warnings setting, so that starting the
# program and running the tests share one build without rebuilding it.
[ -n "${QUANDREL_WERROR:-}" ] && options+=(-DQUANDREL_WERROR="$QUANDREL_WERROR")
cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}" "$@"
cmake --build "$build" -j2
