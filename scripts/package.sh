#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quandrel's Debian source and binary packages from a copy of this tree
# into build-deb/ (or $PACKAGE_DIR), then checks them with lintian.
# DEB_BUILD_OPTIONS passes through; "nocheck" skips the build's own test run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --package

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
out="${PACKAGE_DIR:-$root/build-deb}"
src="$out/quandrel-$version"
rm -rf "$out"
mkdir -p "$src"
# The source package is the tree as it stands, without version control or
# build trees.
tar -C "$root" --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./.cache \
  --exclude=./compile_commands.json -cf - . | tar -C "$src" -xf -

# debhelper gives the build a home of its own; ccache, where present, keeps
# using the builder's cache.
if command -v ccache >/dev/null; then
  CCACHE_DIR="${CCACHE_DIR:-$(ccache --get-config cache_dir)}"
  export CCACHE_DIR CCACHE_BASEDIR="$src"
fi
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}"
(cd "$src" && dpkg-buildpackage -us -uc)

lintian --fail-on error,warning "$out/quandrel_${version}_"*.changes
echo "Packages in $out:"
ls "$out"/*.deb
