#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds scripts/screenshot.cpp against the built library and takes the
# README's screenshot in a virtual display: docs/screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake --build "$build" -j2 --target quandrel_lib sample_exams
tool="$build/screenshot"
g++ -std=c++20 -fPIC -I"$root/src" "$root/scripts/screenshot.cpp" "$build/src/libquandrel_lib.a" "$build/src/libquandrel_widgets.a" "$build/src/libquandrel_core.a" \
    $(pkg-config --cflags --libs Qt6Widgets Qt6Svg Qt6Sql Qt6PrintSupport Qt6Charts) -o "$tool"
mkdir -p "$root/docs"
# The window shows the exam's path; a short one reads better than the build tree's.
exams=/tmp/Exams
mkdir "$exams" 2>/dev/null || exams="$(mktemp -d /tmp/Exams.XXXXXX)"
trap 'rm -rf "$exams"' EXIT
cp "$build/examples/world-geography.dat" "$build/examples/compass.png" "$exams/"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$tool" "$exams/world-geography.dat" "$root/docs/screenshot.png"
echo "Wrote $root/docs/screenshot.png"
