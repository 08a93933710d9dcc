#!/usr/bin/env bash
# CI: the browser build. Builds it with Debian's emscripten and Debian's source packages, plays
# every playthrough under node against the native demo, checks the browser's services (fetch,
# IndexedDB store, SDL2 on WebGL 2) in headless chromium, then plays level 1 there with touch
# events and checks a reload keeps consent and progress (scripts/web.sh), and last plays the
# touch routes (tests/routes/) of level 1, level 2 and one level of each kind of machine: the
# excavator's 2, the fork lifter's 8, the crane's 14, the mixer's 5, the survey car's 18, the
# road cleaner's 19 and the bulldozer's 20, each where its route has been written.
#
# Every package comes from Debian or npm, so a package that cannot be installed fails CI as a
# failed build or check does.
set -euo pipefail
cd "$(dirname "$0")/.."
routes=()
for level in 1 2 8 14 5 18 19 20; do
  [ -e "tests/routes/$(printf 'level%02d' "$level").route" ] && routes+=("$level")
done
# Runs scripts/web.sh with ARGS, bounded to 45 minutes; ends CI on a failure.
run_web() {
  echo "=== scripts/web.sh $*"
  local start=$SECONDS status=0
  timeout 45m scripts/web.sh "$@" || status=$?
  echo "=== scripts/web.sh $*: exit $status after $((SECONDS - start)) s"
  if [ "$status" -ne 0 ]; then
    echo "scripts/ci-web.sh: scripts/web.sh $* failed (exit $status)" >&2
    exit "$status"
  fi
}
for mode in --demo --check --play; do run_web "$mode"; done
if [ ${#routes[@]} -gt 0 ]; then run_web --play-all "${routes[@]}"; fi
