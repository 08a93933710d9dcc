#!/usr/bin/env bash
# Builds sitework with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# (unit tests and scenarios) through ctest. Installs the Debian packages it needs first. The
# benchmarks are built too, so they keep compiling, but not run: timing belongs to bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Formatting is part of the build in CI; elsewhere a stray format is only reported.
if [ "${CI:-}" = "true" ]; then scripts/check-format.sh; else scripts/check-format.sh || true; fi
build=${SW_TEST_BUILD_DIR:-build-test}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSW_SANITIZE=ON -DSW_WERROR="$werror" \
  -DSW_BENCH=ON
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j"$(nproc)"
