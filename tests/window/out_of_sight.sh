#!/usr/bin/env bash
# A window out of sight holds the game, as a phone holds an app in the background: level 1 runs,
# the window is unmapped (minimised), the harness lets frames run and the game runs none; once
# the window is back, the game runs them and goes on where it was.
#
#   tests/window/out_of_sight.sh SITEWORK_PLAY
#
# Without a DISPLAY it starts its own Xvfb. The game runs on the harness's clock
# (tests/support/window_driver.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
begin_window_test window-out-of-sight
printf 'store level 1\nstore levelUnlock 1\nload GamePlay\n' >"$out/level1.setup"
start_game "$out/play.log" "$play" --setup "$out/level1.setup" --data-dir "$data" --mute
await_window "out of sight"
advance 1
held=$(field frame)

xdotool windowunmap --sync "$wid"
await_equal insight 0 "the window unmapped"
allow $((held + 60))
# The machine's time the game has to run frames it must not run; nothing waits on it.
sleep 1
[ "$(field frame)" -eq "$held" ] || fail "the game ran $(($(field frame) - held)) frames out of sight"
echo "ok   out of sight: no frame ran"

xdotool windowmap --sync "$wid"
await_equal insight 1 "the window mapped again"
await_field frame $((held + 60)) "the game going on"
echo "ok   back in sight: the game went on from frame $held"
