#!/usr/bin/env bash
# Plays a level's touch route (tests/routes/levelNN.route, docs in tests/routes/README.md) in the
# window with real X input (xdotool), one pointer, as a player with a mouse would: the level is
# opened (stored as the current and unlocked level, then the gameplay scene loaded), its briefing
# shows for a second and is closed by its button, a second runs (level 1, which has no briefing:
# one second), and then the route's steps are played. The route must end on the level's completion line. Afterwards the session's recording
# must replay headless with the same log.
#
#   tests/window/play_route.sh SITEWORK_PLAY UI_POINT ROUTE_FILE
#
# UI_POINT (tests/render/UiPoint.cpp) gives the point of each control the route names as the
# content places it. The script runs under its own virtual X server (scripts/with-xvfb.sh), so
# routes run side by side; SW_ROUTE_DISPLAY=1 plays on the current DISPLAY instead, to watch.
# The game runs on the harness's clock (tests/support/window_driver.sh): every hold and wait is
# game time. Logs and screenshots stay in ./route-levelNN.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ne 3 ]; then
  echo "usage: tests/window/play_route.sh SITEWORK_PLAY UI_POINT ROUTE_FILE" >&2
  exit 2
fi
if [ -z "${SW_ROUTE_XVFB:-}" ] && [ -z "${SW_ROUTE_DISPLAY:-}" ]; then
  SW_ROUTE_XVFB=1 exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"
fi
play=$1
ui_point=$2
route_file=$3
name=$(basename "$route_file" .route)
[[ $name =~ ^level[0-9][0-9]$ ]] || { echo "play_route: a route file is named levelNN.route: $route_file" >&2; exit 2; }
# shellcheck source=../support/window_driver.sh
. "$here/../support/window_driver.sh"
# shellcheck source=../support/route.sh
. "$here/../support/route.sh"
begin_window_test "route-$name"
read_route "$route_file" "$ui_point" || exit 2
close_briefing=$(ui_point_of /Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing) || exit 2
level=$((10#${name#level}))

# What the route is doing, for a failure's message.
fail_context="$name, opening level $level"

printf 'store level %s\nstore levelUnlock %s\nload GamePlay\n' "$level" "$level" >"$out/setup"
start_game "$out/game.log" "$play" --setup "$out/setup" --data-dir "$data" --mute \
  --record "$out/session.scn"
await_window "$name"
advance 1
# Level 1 has no briefing (its yard's own dialog explains the taps); a tap where the close
# button would be would walk the worker there.
if [ "$level" -ne 1 ]; then
  tap $close_briefing
  advance 1
fi

# The game logs each line as "TIME TEXT"; how many lines are exactly TEXT.
count_exact() { sed -E 's/^[0-9.]+ //' "$log" | grep -Fxc -- "$1" || true; }

# Presses at X Y, lets 0.1 s run (the control takes the press), moves to X2 Y2 without letting
# go, holds SECONDS there and lets go.
press_slide() {
  press "$1" "$2"
  advance 0.1
  move "$3" "$4"
  advance "$5"
  release
}

awaited_lines=()
for ((i = 0; i < ${#route_verb[@]}; ++i)); do
  set -- ${route_args[$i]}
  case ${route_verb[$i]} in
    step)
      fail_context="$name, step \"${route_text[$i]}\" (line ${route_line[$i]})"
      echo "---- ${route_text[$i]}" ;;
    tap) tap "$1" "$2" ;;
    hold) hold "$1" "$2" "$3" ;;
    drag | slide) press_slide "$1" "$2" "$3" "$4" "$5" ;;
    stick) press_slide "$1" "$2" "$(($1 + $3))" "$(($2 + $4))" "$5" ;;
    tapat) tap "$1" "$2" ;;
    wait) advance "$1" ;;
    until)
      # The K-th wait for a line passes once the game has logged it K times, whether during
      # this wait or the holds before it.
      awaited=$(( $(printf '%s\n' "${awaited_lines[@]}" | grep -Fxc -- "${route_text[$i]}" || true) + 1 ))
      awaited_lines+=("${route_text[$i]}")
      frames=0
      most=$(frames_of "$1")
      while [ "$(count_exact "${route_text[$i]}")" -lt "$awaited" ]; do
        [ "$frames" -lt "$most" ] ||
          fail "no \"${route_text[$i]}\" within $1 s of game time (line ${route_line[$i]})"
        advance 0.25
        frames=$((frames + 15))
      done
      echo "ok   ${route_text[$i]}" ;;
    shot) import -window root "$out/${route_text[$i]}.png" ;;
  esac
done
import -window root "$out/complete.png" 2>/dev/null || true
echo "ok   $name complete"
close_game
replay "$out/session.scn" "$name"
