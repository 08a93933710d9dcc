#!/usr/bin/env bash
# One level per kind of machine finished in the window by real X input (xdotool) only, as a
# player would with the on-screen controls: level 2 (excavator: boom and slew buttons), level 8
# (fork lifter: pedals), level 18 (the survey car: the worker's joystick, then the car's own
# pedals) and level 14 (crane: dragged sliders). The level is chosen before the first frame;
# everything after is mouse presses, holds and drags on the window. Progress is read from the
# game's log.
#
#   tests/render/window_playthroughs.sh SITEWORK_PLAY UI_POINT [LEVEL ...]
#
# UI_POINT (tests/render/UiPoint.cpp) gives the window point of a control as the content places
# it, so the presses follow the layout.
# Without a DISPLAY it starts its own Xvfb. Holds are timed generously; every level is given a
# limit for its completion line. Logs and screenshots stay in ./window-playthroughs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
ui_point=$2
shift 2
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(2 8 18 14)
out=$PWD/window-playthroughs
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
export LIBGL_ALWAYS_SOFTWARE=1

game=""
data=""
log=""
stop_game() {
  if [ -n "$game" ]; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  game=""
  [ -z "$data" ] || rm -rf "$data"
}
trap stop_game EXIT

# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"

# Opens the window on level $1 and waits for it to show.
open_level() {
  local level=$1
  data=$(mktemp -d)
  log=$out/level$level.log
  printf 'store level %s\nstore levelUnlock %s\nload GamePlay\n' "$level" "$level" >"$out/level$level.setup"
  "$play" --setup "$out/level$level.setup" --data-dir "$data" --mute >"$log" 2>&1 &
  game=$!
  await_window "level $level"
  click $(at /Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing)
  sleep 1
}
# The window point of a control: at PATH, or at FRACTION across it with `at PATH FRACTION`.
at() { "$ui_point" --at "${2:-0.5}" "$1" || fail "no control at $1"; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
# Holds the left button at X Y for SECONDS.
hold() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep "$3"
  xdotool mouseup 1
}
# Drags from X Y to X2 Y, holds there for SECONDS, and lets go (the slider springs back).
drag_hold() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove --window "$wid" "$3" "$2"
  sleep "$4"
  xdotool mouseup 1
}
# Drags a thumb stick from its centre X Y straight up past its rim, holds for SECONDS, lets go.
stick_up() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove --window "$wid" "$1" $(($2 - 150))
  sleep "$3"
  xdotool mouseup 1
}
# Waits up to SECONDS for the level's completion line.
await_complete() {
  local level=$1 limit=$2 start=$SECONDS
  until logged "Level Complete Fun"; do
    [ $((SECONDS - start)) -le "$limit" ] || fail "level $level did not complete"
    kill -0 "$game" 2>/dev/null || fail "level $level: the game ended"
    sleep 0.2
  done
  import -window root "$out/level$level-complete.png" 2>/dev/null || true
  echo "ok   level $level complete"
  stop_game
}

play_level() {
  case $1 in
    2)  # Lower the boom into the sand patch, then slew right over the dump place.
      hold $(at /Canvas/ExcavatorControls/BoomDown) 1.6
      import -window root "$out/level2-dig.png"
      hold $(at /Canvas/ExcavatorControls/BodyRight) 3.8
      await_complete 2 30 ;;
    8)  # Forks under the rod bundle, a pause while it is taken, on to the drop place.
      hold $(at /Canvas/Controls/Throttle) 2.2
      sleep 3
      import -window root "$out/level8-rods.png"
      hold $(at /Canvas/Controls/Throttle) 3
      await_complete 8 30 ;;
    18) # The intro, the worker's joystick to the car, then the car's pedal to the plot.
      sleep 10
      stick_up $(at /Level18/WorkerControls/Stick) 1.6
      sleep 3
      import -window root "$out/level18-boarded.png"
      hold $(at /Level18/DropPoint/CarControls/Throttle) 9
      await_complete 18 30 ;;
    14) # Swing to the roof and couple it, extend over the frame, swing back onto it.
      local rotate=/Level14/CraneControls/RotateSlider extend=/Level14/CraneControls/ExtendSlider
      drag_hold $(at $rotate) "$(at $rotate 0.8 | cut -d' ' -f1)" 4.3
      drag_hold $(at $extend) "$(at $extend 0.8 | cut -d' ' -f1)" 6
      import -window root "$out/level14-hooked.png"
      drag_hold $(at $rotate) "$(at $rotate 0.2 | cut -d' ' -f1)" 4.5
      await_complete 14 30 ;;
    *) fail "no window playthrough for level $1" ;;
  esac
}

# Each level gets a second try: a press that lands while the window is busy starting is the
# harness's fault, not the game's, and a level that fails twice fails the test.
for level in "${levels[@]}"; do
  if ! (trap stop_game EXIT; open_level "$level"; play_level "$level"); then
    echo "retry: level $level"
    (trap stop_game EXIT; open_level "$level"; play_level "$level") || exit 1
  fi
done
