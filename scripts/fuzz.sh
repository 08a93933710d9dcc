#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build-fuzz/ and runs one of them.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh --build            only build every harness
#
# TARGET is one of: scene_loader scenario settings feed image. The run starts from the committed
# seeds in fuzz/corpus/TARGET/ and keeps what it finds in build-fuzz/corpus/TARGET/; an input
# that crashes or hangs is written to build-fuzz/artifacts/TARGET/ and the script exits non-zero.
# Copy such an input into fuzz/corpus/TARGET/ once it is fixed, so ctest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene_loader scenario settings feed image)
build=${SW_FUZZ_BUILD_DIR:-build-fuzz}

usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...] | --build" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}

build_all() {
  scripts/install-deps.sh
  local cc=clang-14 cxx=clang++-14
  command -v "$cxx" >/dev/null || { cc=clang; cxx=clang++; }
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DSW_FUZZ=ON -DSW_TESTS=OFF -DSW_BENCH=OFF -DSW_SANITIZE=OFF >/dev/null
  local jobs
  jobs=$(nproc)
  if [ "$jobs" -gt 8 ]; then jobs=8; fi
  cmake --build "$build" -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")
}

[ $# -ge 1 ] || usage
if [ "$1" = "--build" ]; then
  build_all
  exit 0
fi
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
[[ " ${targets[*]} " == *" $target "* ]] || usage
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

if [ -z "${SW_FUZZ_SKIP_BUILD:-}" ]; then build_all; fi
root=$(pwd)
case "$build" in /*) ;; *) build="$root/$build" ;; esac
work="$build/corpus/$target"
artifacts="$build/artifacts/$target"
logs="$build/logs/$target"  # libFuzzer's -jobs write their logs into the current folder
mkdir -p "$work" "$artifacts" "$logs"
cd "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$work" "$root/fuzz/corpus/$target"
