#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds Quandrel with its tests and runs the whole suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# CI treats compiler warnings as errors.
QUANDREL_WERROR="${QUANDREL_WERROR:-${CI:+ON}}" bash "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j2
