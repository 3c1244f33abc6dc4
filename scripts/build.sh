#!/usr/bin/env bash
# Configures and builds Quandrel into build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# ccache, where present, shares objects between checkouts of the project.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${BUILD_DIR:-$root/build}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && generator=()
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
    -DQUANDREL_WERROR="${QUANDREL_WERROR:-OFF}" "$@"
cmake --build "$build" -j2
