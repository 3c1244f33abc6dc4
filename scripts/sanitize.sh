#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $ASAN_BUILD_DIR; the "asan" preset) and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${ASAN_BUILD_DIR:-$root/build-asan}"
# Ninja where present; a build folder keeps the generator it was made with.
command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake -S "$root" --preset asan -B "$build" >/dev/null
cmake --build "$build" -j2
export QT_QPA_PLATFORM=offscreen
# Without intercept_tls_get_addr=0 LeakSanitizer's tracer can crash at exit on
# the dynamic TLS of a plugin Qt has loaded, after every test has passed.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j2
