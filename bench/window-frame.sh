#!/usr/bin/env bash
# The window's cost per frame at 1280 x 720 under a virtual X server with Mesa's software GL:
# for each screen, the main thread's CPU time per frame (logic, world, UI: --profile) over
# 600 paced frames, and the whole process's CPU use in cores while it holds 60 frames a second.
#   bench/window-frame.sh [BUILD_DIR]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$root/scripts/with-xvfb.sh" "$0" "$@"; fi
play=${1:-$root/build}/app/sitework-play
export LIBGL_ALWAYS_SOFTWARE=1
for screen in consent mainmenu levelselection hud pause; do
  data=$(mktemp -d)
  start=$(date +%s.%N)
  report=$( { /usr/bin/time -f "%U %S" "$play" --setup "$root/tests/window/screens/$screen.setup" \
      --frames 600 --mute --profile --data-dir "$data" >/dev/null; } 2>&1 )
  end=$(date +%s.%N)
  rm -rf "$data"
  read -r user sys <<<"$(tail -n 1 <<<"$report")"
  echo "== $screen"
  grep -E '^(logic|world|ui|total)' <<<"$report"
  awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" \
    'BEGIN { printf "process %.2f cores over %.1f s (600 frames: %.1f fps)\n", (u + s) / (b - a), b - a, 600 / (b - a) }'
done
