#!/usr/bin/env bash
# CI: the browser build. Builds it with Debian's emscripten and Debian's source packages, plays
# every playthrough under node against the native demo, checks the browser's services (fetch,
# IndexedDB store, SDL2 on WebGL 2) in headless chromium, then plays level 1 there with touch
# events and checks a reload keeps consent and progress (scripts/web.sh).
#
# Every package comes from Debian or npm, so a package that cannot be installed fails CI as a
# failed build or check does.
set -euo pipefail
cd "$(dirname "$0")/.."
for mode in --demo --check --play; do
  echo "=== scripts/web.sh $mode"
  start=$SECONDS
  status=0
  timeout 45m scripts/web.sh "$mode" || status=$?
  echo "=== scripts/web.sh $mode: exit $status after $((SECONDS - start)) s"
  if [ "$status" -ne 0 ]; then
    echo "scripts/ci-web.sh: scripts/web.sh $mode failed (exit $status)" >&2
    exit "$status"
  fi
done
