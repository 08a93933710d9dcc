#!/usr/bin/env bash
# Crash test of the settings store: a scenario that saves without pause is killed with SIGKILL
# at random moments; after every kill the store file must hold one complete save (the one
# before the kill or the one it was writing), and the next start must read it back unchanged.
#
#   scripts/store-crash-test.sh [KILLS] [MAX_SECONDS]    defaults: 100 kills, at most 300 s
#
# Uses the executable of the test build (SW_TEST_BUILD_DIR, default build-test/).
set -euo pipefail
cd "$(dirname "$0")/.."
kills_wanted=${1:-100}
max_seconds=${2:-300}
exe=${SW_SITEWORK:-${SW_TEST_BUILD_DIR:-build-test}/app/sitework}
[ -x "$exe" ] || { echo "store crash test: no executable at $exe (run scripts/test.sh first)" >&2; exit 2; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

# One save per line: round R, then counter 1, 2, 3, ... each saved at once.
write_saver() {
  local round=$1
  {
    echo "store round $round"
    for ((k = 1; k <= 3000; k++)); do echo "store counter $k"; done
  } > "$work/save.scn"
}

# The only complete contents a save can leave: both keys, as the store writes them.
pattern='^\{
  "counter": ([0-9]+),
  "round": ([0-9]+)
\}$'

kills=0
round=0
previous_round=0
start=$SECONDS
while [ "$kills" -lt "$kills_wanted" ]; do
  if [ $((SECONDS - start)) -ge "$max_seconds" ]; then
    echo "store crash test: only $kills kills within ${max_seconds}s" >&2
    exit 1
  fi
  round=$((round + 1))
  write_saver "$round"
  "$exe" run "$work/save.scn" --data-dir "$data" > /dev/null 2> "$work/save.err" &
  saver=$!
  # Somewhere between the start-up and a few hundred saves in.
  sleep "0.$(printf '%03d' $((50 + RANDOM % 400)))"
  if kill -0 "$saver" 2> /dev/null; then
    kill -KILL "$saver" 2> /dev/null || true
    wait "$saver" 2> /dev/null || true
    kills=$((kills + 1))
  else
    wait "$saver" || { echo "store crash test: the saver failed:" >&2; cat "$work/save.err" >&2; exit 1; }
  fi

  [ -f "$data/settings.json" ] || continue  # killed before the first save of the first round
  content=$(cat "$data/settings.json")
  if [[ ! "$content" =~ $pattern ]]; then
    echo "store crash test: after kill $kills the store holds an incomplete save:" >&2
    printf '%s\n' "$content" >&2
    exit 1
  fi
  counter=${BASH_REMATCH[1]}
  stored_round=${BASH_REMATCH[2]}
  if [ "$stored_round" -ne "$round" ] && [ "$stored_round" -ne "$previous_round" ]; then
    echo "store crash test: round $stored_round is neither the old ($previous_round) nor the new ($round)" >&2
    exit 1
  fi
  previous_round=$stored_round
  [ -z "${SW_CRASH_VERBOSE:-}" ] || echo "kill $kills: round $stored_round counter $counter"
  printf 'expect store round %s\nexpect store counter %s\n' "$stored_round" "$counter" > "$work/read.scn"
  if ! "$exe" run "$work/read.scn" --data-dir "$data" > /dev/null 2> "$work/read.err" ||
    grep -q "settings store" "$work/read.err"; then
    echo "store crash test: the next start did not read the store back:" >&2
    cat "$work/read.err" >&2
    exit 1
  fi
  if compgen -G "$data/settings.json.damaged*" > /dev/null; then
    echo "store crash test: a save left a damaged store behind" >&2
    exit 1
  fi
done
echo "store crash test: $kills kills in $((SECONDS - start))s; every store complete and read back"
