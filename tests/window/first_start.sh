#!/usr/bin/env bash
# A first start of the game played in the window with real X input (xdotool), as a new player
# would: agree on the consent screen, Play, level 1, four taps on the ground to walk the worker,
# the level completes, Next opens level 2. Progress is read from the game's log.
#
#   tests/window/first_start.sh SITEWORK_PLAY
#
# Without a DISPLAY it starts its own Xvfb. The game runs on the harness's clock
# (tests/support/window_driver.sh): each step taps once, at a moment of game time the game has
# reached, and waits a bounded stretch of game time for the game's answer in its log. The log
# and screenshots stay in ./window-first-start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
begin_window_test window-first-start
start_game "$out/play.log" "$play" --data-dir "$data" --mute --record "$out/first-start.scn"
await_window "first start"

# The consent screen fades in; its button agrees and the splash starts the ads.
advance 2
import -window root "$out/consent.png"
tap 640 420
advance_until "Kelo ads initialized" 5 "consent: Agree and continue"
echo "ok   consent: Agree and continue"
# The splash moves on to the main menu by itself; its rate counter shows it opened.
advance_until "2" 15 "the splash leads to the main menu" 0
echo "ok   splash, then the main menu"
advance 0.5
import -window root "$out/mainmenu.png"
tap 640 295
advance_until "HandleAdOpened event received" 5 "main menu: Play"
echo "ok   main menu: Play"
# The level selection's advertisement covers the screen until it closes.
advance_until "HandleAdClosed event received" 10 "level selection: the advertisement closes"
advance 0.5
tap 280 205
advance_until "level 1" 5 "level selection: level 1"
echo "ok   level selection: level 1"
advance 2
import -window root "$out/level1.png"

# Walks: tap the ground ahead, give the worker six seconds to arrive, tap the next spot.
taps=("640 360" "400 300" "520 380" "640 360" "760 360" "400 300")
i=0
while ! logged "Level Complete Fun"; do
  [ "$i" -lt 24 ] || fail "level 1 did not complete after $i taps"
  read -r tx ty <<<"${taps[$((i % ${#taps[@]}))]}"
  tap "$tx" "$ty"
  i=$((i + 1))
  for _ in $(seq 1 12); do
    logged "Level Complete Fun" && break
    advance 0.5
  done
done
echo "ok   level 1 complete after $i taps"
advance_until "Level Complete" 5 "level 1: the completion panel" 0
advance 1
import -window root "$out/complete.png"
tap 640 292
advance_until "level 2" 10 "level complete: Next"
advance 1
import -window root "$out/level2.png"
echo "ok   level 2 started"
close_game
replay "$out/first-start.scn" "first start"
