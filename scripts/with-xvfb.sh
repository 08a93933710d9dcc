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
fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true' EXIT
display=""
if ! read -r -t 30 display <&3; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 2
fi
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
"$@"
