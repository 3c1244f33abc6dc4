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
echo "Desktop entry and AppStream metainfo: valid"
