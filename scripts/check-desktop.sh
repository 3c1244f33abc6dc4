#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates what the desktop reads about the program: its menu entry and its
# AppStream description for software centres.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
desktop-file-validate resources/example.quandrel.Quandrel.desktop
appstreamcli validate --no-net resources/example.quandrel.Quandrel.metainfo.xml
# A build that sets the project's web address installs the metainfo with it as
# the homepage; that form must pass too.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -DIN=resources/example.quandrel.Quandrel.metainfo.xml \
      -DOUT="$work/example.quandrel.Quandrel.metainfo.xml" \
      -DWEBSITE=https://www.example.org/quandrel/ -P scripts/write_metainfo.cmake
grep -q '<url type="homepage">https://www.example.org/quandrel/</url>' \
  "$work/example.quandrel.Quandrel.metainfo.xml"
appstreamcli validate --no-net "$work/example.quandrel.Quandrel.metainfo.xml"
echo "Desktop entry and AppStream metainfo: valid"
