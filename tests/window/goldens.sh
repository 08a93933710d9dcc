#!/usr/bin/env bash
# Every screen of the window (tests/window/screens/NAME.setup) drawn under a virtual X server with
# Mesa's software GL and compared with its golden image (tests/window/golden/NAME.png). The 3D
# world is left out of these pictures (--no-world), so they hold while the world changes.
#
#   tests/window/goldens.sh SITEWORK_PLAY IMAGE_COMPARE            compare
#   tests/window/goldens.sh SITEWORK_PLAY IMAGE_COMPARE --refresh [NAME ...]
#                                              write new golden images (all, or the NAMEs)
#
# Without a DISPLAY it starts its own Xvfb. Pictures and diffs of this run stay in
# ./window-shots (the working folder: build/tests/window under ctest).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-xvfb.sh" "$0" "$@"; fi
play=$1
compare=$2
refresh=${3:-}
only=("${@:4}")
shots=$PWD/window-shots
mkdir -p "$shots" "$here/golden"
# Sanitizer builds: Mesa and the X libraries keep allocations until exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
export LIBGL_ALWAYS_SOFTWARE=1
failed=0
for setup in "$here"/screens/*.setup; do
  name=$(basename "$setup" .setup)
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " =~ " $name " ]]; then continue; fi
  data=$(mktemp -d)
  ok=1
  "$play" --setup "$setup" --frames 3 --no-world --mute --data-dir "$data" \
    --screenshot "$shots/$name.png" >"$shots/$name.log" 2>&1 || ok=0
  rm -rf "$data"
  if [ $ok -ne 1 ]; then
    echo "FAIL $name: the window did not run (see $shots/$name.log)"
    failed=1
    continue
  fi
  if [ "$refresh" = "--refresh" ]; then
    cp "$shots/$name.png" "$here/golden/$name.png"
    echo "refreshed $name"
  elif [ ! -f "$here/golden/$name.png" ]; then
    echo "FAIL $name: no golden image (run with --refresh)"
    failed=1
  elif result=$("$compare" "$here/golden/$name.png" "$shots/$name.png" --diff "$shots/$name.diff.png"); then
    echo "ok   $name: $result"
  else
    echo "FAIL $name: $result (picture $shots/$name.png, diff $shots/$name.diff.png)"
    failed=1
  fi
done
exit $failed
