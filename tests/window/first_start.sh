#!/usr/bin/env bash
# A first start of the game played in the window with real X input (xdotool), as a new player
# would: agree on the consent screen, Play, level 1, four taps on the ground to walk the worker,
# the level completes, Next opens level 2. Progress is read from the game's log.
#
#   tests/window/first_start.sh SITEWORK_PLAY
#
# Without a DISPLAY it starts its own Xvfb. Each step retries its press until the game answers
# (a press may land while an advertisement covers the screen); the timeouts are generous so a
# busy machine or a sanitizer build passes. The log and screenshots stay in ./window-first-start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
out=$PWD/window-first-start
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
log=$out/play.log
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
export LIBGL_ALWAYS_SOFTWARE=1

"$play" --data-dir "$data" --mute >"$log" 2>&1 &
game=$!
cleanup() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
# Presses the window at reference pixel X Y (the window is 1280 x 720) every RETRY seconds until
# the game logs one more line matching PATTERN than it had before, for at most LIMIT seconds.
press_until() {
  local x=$1 y=$2 pattern=$3 retry=$4 limit=$5 what=$6
  local start=$SECONDS before
  before=$(count "$pattern")
  while [ "$(count "$pattern")" -le "$before" ]; do
    [ $((SECONDS - start)) -le "$limit" ] || fail "$what: no \"$pattern\" after ${limit}s"
    kill -0 "$game" 2>/dev/null || fail "$what: the game ended"
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    local waited=0
    while [ "$waited" -lt $((retry * 10)) ] && [ "$(count "$pattern")" -le "$before" ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
  done
  echo "ok   $what"
}

await_window "first start"

press_until 640 420 "Kelo ads initialized" 3 60 "consent: Agree and continue"
# The splash moves on to the main menu by itself; its rate counter shows it opened.
start=$SECONDS
until logged "2"; do
  [ $((SECONDS - start)) -le 60 ] || fail "the main menu did not open"
  sleep 0.2
done
echo "ok   splash, then the main menu"
import -window root "$out/mainmenu.png"
press_until 640 295 "HandleAdOpened event received" 3 60 "main menu: Play"
# The level selection's advertisement covers the screen until it closes.
press_until 280 205 "level 1" 2 90 "level selection: level 1"
sleep 2
import -window root "$out/level1.png"

# Four walks: tap the ground ahead, wait for the worker to arrive, tap the next spot.
taps=("640 360" "400 300" "520 380" "640 360" "760 360" "400 300")
start=$SECONDS
i=0
while ! logged "Level Complete Fun"; do
  [ $((SECONDS - start)) -le 150 ] || fail "level 1 did not complete"
  kill -0 "$game" 2>/dev/null || fail "level 1: the game ended"
  read -r tx ty <<<"${taps[$((i % ${#taps[@]}))]}"
  xdotool mousemove --window "$wid" "$tx" "$ty" click 1
  i=$((i + 1))
  for _ in $(seq 1 60); do
    logged "Level Complete Fun" && break
    sleep 0.1
  done
done
echo "ok   level 1 complete after $i taps"
sleep 3
import -window root "$out/complete.png"
press_until 640 292 "level 2" 2 90 "level complete: Next"
import -window root "$out/level2.png"
echo "ok   level 2 started"
