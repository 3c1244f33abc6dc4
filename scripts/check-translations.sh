#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quandrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a translation has unfinished entries, counting the texts the code
# holds today that its .ts file does not have yet. The English translation
# holds only the plural forms of counted texts: it is checked for those alone.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="$(command -v lupdate || true)"
[ -x "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for ts in resources/translations/*.ts; do
  cp "$ts" "$work/"
  copy="$work/$(basename "$ts")"
  only=()
  [ "$(basename "$ts")" = quandrel_en.ts ] && only=(-pluralonly)
  "$lupdate" -silent -no-obsolete -locations none "${only[@]}" -extensions cpp,h src -ts "$copy" >/dev/null
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  if [ "$unfinished" -gt 0 ]; then
    echo "$ts: $unfinished unfinished entries:" >&2
    grep -B3 'type="unfinished"' "$copy" | grep '<source>' | head -20 >&2
    status=1
  else
    echo "$ts: every entry is translated ($(grep -c '<message' "$copy") texts)"
  fi
done
exit $status
