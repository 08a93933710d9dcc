#!/usr/bin/env bash
# CI: the browser build. Builds it with Debian's emscripten and Debian's source packages, plays
# every playthrough under node against the native demo, checks the browser's services (fetch,
# IndexedDB store, SDL2 on WebGL 2) in headless chromium, then plays level 1 there with touch
# events and checks a reload keeps consent and progress (scripts/web.sh).
#
# Only when a package cannot be installed on this machine (Debian, its source packages, npm) is
# the step skipped, with a banner saying so; a failed build or check fails CI.
set -uo pipefail
cd "$(dirname "$0")/.."
for mode in --demo --check --play; do
  echo "=== scripts/web.sh $mode"
  status=0
  timeout 45m scripts/web.sh "$mode" || status=$?
  if [ "$status" -eq 3 ]; then
    echo "######################################################################"
    echo "# SKIPPED: the browser build's CI step (scripts/web.sh $mode)"
    echo "# a package could not be installed; the message above says which."
    echo "######################################################################"
    exit 0
  fi
  if [ "$status" -ne 0 ]; then
    echo "scripts/ci-web.sh: scripts/web.sh $mode failed (exit $status)" >&2
    exit "$status"
  fi
done
