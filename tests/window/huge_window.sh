#!/usr/bin/env bash
# A window resized far beyond what the GL can draw (30,000 x 30,000, as xdotool or a window
# manager may ask) is set back within the GL's limits before its next picture, and the game
# plays on: it keeps drawing, and a smaller size afterwards is taken as it is.
#
#   tests/window/huge_window.sh SITEWORK_PLAY
#
# Without a DISPLAY it starts its own Xvfb. The game runs on the harness's clock
# (tests/support/window_driver.sh), so each look at the window follows pictures the game drew.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
begin_window_test window-huge
# The window's size in pixels, "W H".
size_of() { xwininfo -id "$wid" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'; }

start_game "$out/play.log" "$play" --data-dir "$data" --mute --no-world
await_window "huge window"
advance 0.5

xdotool windowsize "$wid" 30000 30000
advance 1
read -r width height <<<"$(size_of)"
[ "$width" -le 8192 ] && [ "$height" -le 8192 ] ||
  fail "the window stayed at $width x $height"
grep -q "^sitework play: a window of 30000 x 30000 pixels is more than the GL draws" "$out/play.log" ||
  fail "the game did not say it set the window back"
echo "ok   a 30000 x 30000 window is set back to $width x $height and the game draws on"

xdotool windowsize "$wid" 800 600
advance 1
[ "$(size_of)" = "800 600" ] || fail "a window of 800 x 600 became $(size_of)"
import -window "$wid" "$out/after.png"
echo "ok   800 x 600 afterwards is taken as it is"
close_game
