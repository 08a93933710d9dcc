#!/usr/bin/env bash
# CI after the tests: every fuzz harness briefly on its corpus, then the store crash test. Each
# part is bounded in time; the whole takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SW_FUZZ_SECONDS:-30}
scripts/fuzz.sh --build
for target in scene_loader scenario settings feed image; do
  echo "fuzz: $target for ${seconds}s"
  log="build-fuzz/$target.log"
  status=0
  SW_FUZZ_SKIP_BUILD=1 scripts/fuzz.sh "$target" "$seconds" > "$log" 2>&1 || status=$?
  grep -E "^Done|ERROR|SUMMARY" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: $target found a fault (exit $status); its input is in build-fuzz/artifacts/$target/" >&2
    exit 1
  fi
done
scripts/store-crash-test.sh 100 300
