#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package that scripts/package.sh built into a fresh Debian
# bookworm root, with apt as a user would, and checks it there: the command
# answers, a sample exam exports and imports again, and the window starts on
# X11 (under Xvfb) and is still running five seconds later.
# Needs root and the package registry that the host's apt uses.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${PACKAGE_DIR:-$root/build-deb}"
deb="$(ls "$out"/quandrel_*.deb 2>/dev/null | head -n1 || true)"
[ -n "$deb" ] || { echo "No package in $out: run scripts/package.sh first." >&2; exit 1; }

command -v mmdebstrap >/dev/null || {
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q --no-install-recommends mmdebstrap
}

# The fresh root reads the same package sources as this machine.
sources=/etc/apt/sources.list
[ -s /etc/apt/sources.list.d/debian.sources ] && sources=/etc/apt/sources.list.d/debian.sources

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/checks.sh" <<'CHECKS'
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "/tmp/$1"
echo "== quandrel --version"
quandrel --version
echo "== export and import a sample exam"
cd /tmp
quandrel export /usr/share/quandrel/examples/world-geography.dat geography.gift
quandrel import geography.gift geography.dat
quandrel export geography.dat again.gift
cmp geography.gift again.gift
echo "== the window on X11"
xvfb-run -a env QT_QPA_PLATFORM=xcb sh -c '
  quandrel /usr/share/quandrel/examples/world-geography.dat & pid=$!
  sleep 5
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "still running after 5 s"; else
    wait "$pid"; echo "the window ended early (status $?)" >&2; exit 1; fi'
echo "== all checks passed"
CHECKS

mmdebstrap --variant=apt --include=xvfb,xauth \
  --aptopt='Acquire::Check-Valid-Until "false"' \
  --customize-hook="copy-in $deb $work/checks.sh /tmp" \
  --customize-hook="chroot \"\$1\" sh /tmp/checks.sh $(basename "$deb")" \
  bookworm "$work/root" "$sources"
