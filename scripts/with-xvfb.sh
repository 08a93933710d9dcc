#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private virtual X server (Xvfb, 1280x720, 24 bits) that
# is started on a free display number first and stopped afterwards. For the window's tests and
# benchmark on machines without a display (CI).
#   scripts/with-xvfb.sh COMMAND [ARG ...]
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/with-xvfb.sh COMMAND [ARG ...]" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 2; }
# The display is chosen here, one server start at a time (a lock shared by every run of this
# script), and given to Xvfb by number. A server left to find a free number itself (-displayfd)
# tries each taken one in turn, and such a try unlinks and rebinds the running server's socket
# file; with many tests starting their servers at once, a game then at times reached no server.
exec 4>"${TMPDIR:-/tmp}/.sitework-xvfb.lock"
flock 4
# A number no server holds: no lock file, no socket file and no abstract socket.
taken() {
  [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ] ||
    grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}
display=10
while taken "$display"; do
  display=$((display + 1))
  [ "$display" -lt 1000 ] || { echo "with-xvfb: no free display number" >&2; exit 2; }
done
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
# Wait until the server answers; a client started before then could not reach it. A loaded
# machine may take a while, so the wait is long, and a server that never answers is an error.
answered=""
for _ in $(seq 1 600); do
  if xdpyinfo >/dev/null 2>&1; then
    answered=1
    break
  fi
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$answered" ]; then
  echo "with-xvfb: the virtual X server on :$display did not answer" >&2
  exit 2
fi
# The next start may choose now: this server's number is taken.
flock -u 4
exec 4>&-
"$@"
