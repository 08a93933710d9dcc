# Shared by the window tests that play through real X input (xdotool): sourced, not run.
# The sourcing script sets `out` (its folder for screenshots), `log` (the game's log file) and
# `game` (the game's process id) before it calls these.

# Stops the test with a screenshot of the screen and the end of the game's log.
fail() {
  echo "FAIL: $*"
  import -window root "$out/failure.png" 2>/dev/null || true
  echo "--- game log (${log:-none}):"
  [ -z "${log:-}" ] || tail -n 30 "$log"
  exit 1
}

# Whether the game logged a line that is exactly PATTERN (an extended regular expression), and
# how many such lines it logged.
logged() { grep -Eq "^[0-9.]+ $1\$" "$log"; }
count() { grep -Ec "^[0-9.]+ $1\$" "$log" || true; }

# Waits up to 30 s for the game's window, sets `wid` to it, then lets the first frames draw.
# WHAT names the run in the failure message.
await_window() {
  local what=$1
  wid=""
  for _ in $(seq 1 60); do
    kill -0 "$game" 2>/dev/null || fail "$what: the game ended before its window showed"
    wid=$(xdotool search --onlyvisible --name '^Sitework$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.5
  done
  [ -n "$wid" ] || fail "$what: no game window within 30 s"
  sleep 2
}
