#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (the "bench" preset, into build-bench/ or
# $BENCH_BUILD_DIR), runs every one of them and prints one table: each figure
# beside its target, the ratio, and each program's peak memory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
bash "$root/scripts/install-deps.sh"
# Ninja where present; a build folder keeps the generator it was made with.
command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake -S "$root" --preset bench -B "$build" >/dev/null
cmake --build "$build" -j2
QT_QPA_PLATFORM=offscreen python3 "$root/scripts/bench_table.py" "$build/bench"
