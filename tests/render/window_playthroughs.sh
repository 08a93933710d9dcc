#!/usr/bin/env bash
# One level per kind of machine finished in the window by real X input (xdotool) only, as a
# player would with the on-screen controls: level 2 (excavator: boom and slew buttons), level 8
# (fork lifter: pedals), level 18 (the survey car: the worker's joystick, then the car's own
# pedal slid onto its steering arrows) and level 14 (crane: dragged sliders). The level is chosen
# before the first frame; everything after is mouse presses, holds, slides and drags on the
# window. Progress is read from the game's log.
#
#   tests/render/window_playthroughs.sh SITEWORK_PLAY UI_POINT [LEVEL ...]
#
# UI_POINT (tests/render/UiPoint.cpp) gives the window point of a control as the content places
# it, so the presses follow the layout.
# Without a DISPLAY it starts its own Xvfb. The game runs on the harness's clock
# (tests/support/window_driver.sh): holds last so many seconds of game time, and each level is
# given a limit of game time for its completion line. Logs and screenshots stay in
# ./window-playthroughs.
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

data=""
stop_game() {
  stop_clock_game
  [ -z "$data" ] || rm -rf "$data"
  data=""
}
trap stop_game EXIT

# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"

# Opens the window on level $1, lets the briefing show for a second and closes it.
open_level() {
  local level=$1
  data=$(mktemp -d)
  printf 'store level %s\nstore levelUnlock %s\nload GamePlay\n' "$level" "$level" >"$out/level$level.setup"
  start_game "$out/level$level.log" "$play" --setup "$out/level$level.setup" --data-dir "$data" \
    --mute --record "$out/level$level.scn"
  await_window "level $level"
  advance 1
  tap $(at /Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing)
  advance 1
}
# The window point of a control: at PATH, or at FRACTION across it with `at PATH FRACTION`.
at() { "$ui_point" --at "${2:-0.5}" "$1" || fail "no control at $1"; }
# Drags from X Y to X2 Y, holds there for SECONDS of game time, and lets go (the slider springs
# back).
drag_hold() {
  press "$1" "$2"
  advance 0.1
  move "$3" "$2"
  advance "$4"
  release
}
# Presses at X Y, slides onto X2 Y2 without letting go (a pedal stays down), holds there for
# SECONDS of game time, and lets go.
slide() {
  press "$1" "$2"
  advance 0.05
  move "$3" "$4"
  advance "$5"
  release
}
# Drags a thumb stick from its centre X Y straight up past its rim, holds for SECONDS, lets go.
stick_up() {
  press "$1" "$2"
  advance 0.1
  move "$1" $(($2 - 150))
  advance "$3"
  release
}
# Runs the game until the level's completion line, for at most LIMIT seconds of game time.
await_complete() {
  local level=$1 limit=$2
  advance_until "Level Complete Fun" "$limit" "level $level" 0
  import -window root "$out/level$level-complete.png" 2>/dev/null || true
  echo "ok   level $level complete"
  close_game
  replay "$out/level$level.scn" "level $level"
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
      advance 3
      import -window root "$out/level8-rods.png"
      hold $(at /Canvas/Controls/Throttle) 3
      await_complete 8 30 ;;
    18) # The intro, the worker's joystick to the car, then the car's pedal, slid onto the
        # steering arrows, round the two rows of containers onto the plot.
      advance 10
      stick_up $(at /Level18/Surveyor/WorkerControls/Stick) 1.6
      advance 3
      import -window root "$out/level18-boarded.png"
      local car=/Level18/DropPoint/CarControls
      hold $(at $car/Throttle) 0.5
      slide $(at $car/Throttle) $(at $car/Right) 0.6
      slide $(at $car/Throttle) $(at $car/Left) 0.5
      hold $(at $car/Throttle) 0.5
      slide $(at $car/Throttle) $(at $car/Left) 0.8
      hold $(at $car/Throttle) 0.4
      slide $(at $car/Throttle) $(at $car/Right) 0.8
      hold $(at $car/Throttle) 0.3
      slide $(at $car/Throttle) $(at $car/Right) 0.5
      hold $(at $car/Left) 0.5
      hold $(at $car/Brake) 1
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

for level in "${levels[@]}"; do
  open_level "$level"
  play_level "$level"
done
