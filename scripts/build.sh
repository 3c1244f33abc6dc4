#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (the "debug" preset of CMakePresets.json) and builds Quandrel into
# build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${BUILD_DIR:-$root/build}"
# Ninja where present; a build folder keeps the generator it was made with.
command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
options=()
[ -n "${BUILD_TYPE:-}" ] && options+=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
# Only a caller that asks changes the warnings setting, so that starting the
# program and running the tests share one build without rebuilding it.
[ -n "${QUANDREL_WERROR:-}" ] && options+=(-DQUANDREL_WERROR="$QUANDREL_WERROR")
cmake -S "$root" --preset debug -B "$build" "${options[@]}" "$@"
cmake --build "$build" -j2
