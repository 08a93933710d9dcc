# Shared by the window tests that play through real X input (xdotool): sourced, not run.
# The game runs on the harness's clock (`sitework play --test-clock DIR`): it advances only as
# far as the harness lets it, frames of exactly 1/60 s, and reports the frames it ran and the
# pointer events it took. So the harness presses, waits until the game has taken the press, and
# lets game time run: every run plays the same game whatever the machine's speed or load.
#
# The sourcing script sets `out` (its folder for screenshots), then calls start_game; `log` is
# the game's log file and `game` its process id.

# Starts a window test: its folder ./NAME for screenshots and logs (`out`), a fresh data folder
# (`data`), the sanitizer and GL settings the window's tests run with, and, on exit, the game
# stopped and the data folder removed.
begin_window_test() {
  out=$PWD/$1
  rm -rf "$out"
  mkdir -p "$out"
  data=$(mktemp -d)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
  export LIBGL_ALWAYS_SOFTWARE=1
  trap 'stop_clock_game; rm -rf "$data"' EXIT
}

# Stops the test with a screenshot of the screen and the end of the game's log. A test may set
# `fail_context` to what it is doing (a route's step), which the message then starts with.
fail() {
  echo "FAIL: ${fail_context:+$fail_context: }$*"
  import -window root "$out/failure.png" 2>/dev/null || true
  echo "--- the game's clock (frame downs ups moves insight): $(cat "${clock:-/nonexistent}/clock" 2>/dev/null || echo none)"
  echo "--- game log (${log:-none}):"
  [ -z "${log:-}" ] || tail -n 30 "$log"
  exit 1
}

# Whether the game logged a line that is exactly PATTERN (an extended regular expression), and
# how many such lines it logged.
logged() { grep -Eq "^[0-9.]+ $1\$" "$log"; }
count() { grep -Ec "^[0-9.]+ $1\$" "$log" || true; }

# A wait for the game's answer gives up after this many seconds of the machine's time, so a
# game that hangs ends the test, with its log and a screenshot, well before ctest's limit; on a
# working game no wait comes near it.
stuck_after=${SW_WINDOW_STUCK_AFTER:-180}

# Starts the game (sitework-play and its ARGS) on a fresh clock, with its log in LOG.
start_game() {
  log=$1
  shift
  clock=$(mktemp -d)
  "$@" --test-clock "$clock" >"$log" 2>&1 &
  game=$!
}

# Closes the game as a window manager would (SIGTERM) and waits for it to end; a recording it
# writes is complete then.
close_game() {
  [ -n "${game:-}" ] || return 0
  kill -TERM "$game" 2>/dev/null || true
  local status=0
  wait "$game" 2>/dev/null || status=$?
  game=""
  [ "$status" -eq 0 ] || fail "the game ended with exit code $status when closed"
}

# Replays the scenario RECORDING the game wrote headless with `sitework` (beside sitework-play):
# the same inputs at the same frames must print the same log and leave the bodies where they
# were.
replay() {
  local recording=$1 what=$2 sitework
  sitework=$(dirname "$play")/sitework
  grep -q '^expect scene ' "$recording" || fail "$what: the recording has no expectations"
  if ! "$sitework" run "$recording" >"$recording.replay.log" 2>&1; then
    tail -n 20 "$recording.replay.log"
    fail "$what: the recorded session does not replay"
  fi
  echo "ok   $what: the recording replays headless ($(grep -c '' "$recording") lines)"
}

# Stops the game and removes its clock.
stop_clock_game() {
  if [ -n "${game:-}" ]; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  game=""
  [ -z "${clock:-}" ] || rm -rf "$clock"
  clock=""
}

# One field of the game's status, FRAME DOWNS UPS MOVES INSIGHT (frames run, pointer presses,
# releases and moves taken, 1 while the window is in sight): frame, downs, ups, moves or insight;
# 0 before the game's first picture.
field() {
  local frame=0 downs=0 ups=0 moves=0 insight=0
  [ -s "$clock/clock" ] && read -r frame downs ups moves insight <"$clock/clock"
  case $1 in
    frame) echo "$frame" ;;
    downs) echo "$downs" ;;
    ups) echo "$ups" ;;
    moves) echo "$moves" ;;
    insight) echo "$insight" ;;
  esac
}
# Whole frames of 1/60 s in SECONDS, a decimal such as 4.3 or 0.05.
frames_of() {
  local whole=${1%%.*} fraction=""
  [ "$whole" != "$1" ] && fraction=${1#*.}
  whole=${whole:-0}
  local scale=1
  for ((i = 0; i < ${#fraction}; ++i)); do scale=$((scale * 10)); done
  echo $((10#$whole * 60 + (10#${fraction:-0} * 60 + scale / 2) / scale))
}

# Lets the game run to frame TARGET without waiting for it.
allow() {
  echo "$1" >"$clock/run-to.tmp"
  mv "$clock/run-to.tmp" "$clock/run-to"
}

# Waits until status FIELD is at least VALUE (or, with a fourth word, compares so: -eq for
# exactly); WHAT names the wait in the failure message.
await_field() {
  local name=$1 value=$2 what=$3 test=${4:--ge} start=$SECONDS
  until [ "$(field "$name")" "$test" "$value" ]; do
    kill -0 "$game" 2>/dev/null || fail "$what: the game ended"
    [ $((SECONDS - start)) -le "$stuck_after" ] || fail "$what: the game did not answer"
    sleep 0.02
  done
}
# Waits until status FIELD is exactly VALUE.
await_equal() { await_field "$1" "$2" "$3" -eq; }

# Waits for the game's window and its first picture, and sets `wid` to the window.
await_window() {
  local what=$1 start=$SECONDS
  wid=""
  until [ -n "$wid" ] && [ -s "$clock/clock" ]; do
    kill -0 "$game" 2>/dev/null || fail "$what: the game ended before its window showed"
    if [ $((SECONDS - start)) -gt "$stuck_after" ]; then
      # What the X server holds, so a window that never became visible can be told from one
      # that never came.
      echo "--- the X server's windows:"
      xwininfo -root -tree 2>&1 | head -n 20
      echo "--- the game's windows: $(xdotool search --pid "$game" 2>/dev/null | tr '\n' ' ')"
      fail "$what: no game window"
    fi
    [ -n "$wid" ] || wid=$(xdotool search --onlyvisible --name '^Sitework$' 2>/dev/null | head -n 1 || true)
    sleep 0.05
  done
}

# Lets the game run SECONDS of game time (whole frames of 1/60 s) and waits until it has.
advance() {
  local target
  target=$(($(field frame) + $(frames_of "$1")))
  allow "$target"
  await_field frame "$target" "advancing the game to frame $target"
}

# Lets game time run in quarters of a second until the game logs PATTERN once more than it had
# (or, with BEFORE, more than BEFORE times), for at most LIMIT seconds of game time.
advance_until() {
  local pattern=$1 limit=$2 what=$3 before=${4:-}
  [ -n "$before" ] || before=$(count "$pattern")
  local frames=0 most
  most=$(frames_of "$limit")
  while [ "$(count "$pattern")" -le "$before" ]; do
    [ "$frames" -lt "$most" ] || fail "$what: no \"$pattern\" within ${limit} s of game time"
    advance 0.25
    frames=$((frames + 15))
  done
}

# The pointer to window point X Y, taken by the game.
move() {
  local moves
  moves=$(field moves)
  xdotool mousemove --window "$wid" "$1" "$2"
  await_field moves $((moves + 1)) "moving the pointer to $1 $2"
}
# The button pressed at X Y (the pointer moved there first), taken by the game.
press() {
  local downs
  downs=$(field downs)
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  await_field downs $((downs + 1)) "pressing at $1 $2"
}
# The button let go where the pointer is, taken by the game.
release() {
  local ups
  ups=$(field ups)
  xdotool mouseup 1
  await_field ups $((ups + 1)) "letting go"
}
# A tap at X Y: pressed for three frames, as a quick click is.
tap() {
  press "$1" "$2"
  advance 0.05
  release
}
# The button held at X Y for SECONDS of game time.
hold() {
  press "$1" "$2"
  advance "$3"
  release
}
