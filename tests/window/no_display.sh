#!/usr/bin/env bash
# With no display to reach, the window refuses to start with a clear message, rather than run
# unseen on a video driver that draws into memory (which looks like a started game that never
# shows and takes no input).
#
#   tests/window/no_display.sh SITEWORK_PLAY
set -euo pipefail
play=$1
# A display number nobody serves: no lock file and no socket for it.
for n in $(seq 61000 61100); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
output=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$n" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$play" --data-dir "$data" --mute 2>&1) ||
  status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: the game started with no display"
  exit 1
fi
if ! grep -q "cannot open a window: no display could be reached" <<<"$output"; then
  echo "FAIL: the game ended ($status) without saying why:"
  echo "$output" | tail -n 5
  exit 1
fi
echo "ok   no display: exit $status, \"$(grep -o 'cannot open a window: no display[^(]*' <<<"$output")\""
