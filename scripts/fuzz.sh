#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (the "fuzz" preset, into build-fuzz/ or
# $FUZZ_BUILD_DIR) and runs each for a fixed number of runs (FUZZ_RUNS, default
# 20000), seeded from fuzz/seeds/<target>/.
# Any crash, hang, leak or sanitizer report fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${FUZZ_RUNS:-20000}"
# Ninja where present; a build folder keeps the generator it was made with.
command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
for target in "$build"/fuzz/*_fuzz; do
    name="$(basename "$target")"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "$root/fuzz/seeds/${name%_fuzz}" ] && seeds=("$root/fuzz/seeds/${name%_fuzz}")
    echo "== $name: $runs runs"
    "$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=0 "$corpus" "${seeds[@]}" 2>"$build/$name.log" \
        || { tail -50 "$build/$name.log"; echo "$name failed"; exit 1; }
    grep -E "^Done|DONE" "$build/$name.log" | tail -1 || true
done
echo "fuzzing finished: no crash, hang, leak or sanitizer report"
