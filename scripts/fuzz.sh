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
#
# The image decoders (libspng, TurboJPEG) are built from Debian's source packages with the
# fuzzer's coverage and AddressSanitizer into build-fuzz/deps, once, and linked statically, so
# the fuzzer sees their branches and not only our wrapper's. A package that cannot be had ends
# the script with exit code 3.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene_loader scenario settings feed image)
build=${SW_FUZZ_BUILD_DIR:-build-fuzz}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...] | --build" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}

jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cc=clang-14
cxx=clang++-14
command -v "$cxx" >/dev/null || {
  cc=clang
  cxx=clang++
}
# Coverage for the fuzzer and AddressSanitizer; the decoders' own undefined behaviour is not
# ours to stop on, their memory errors are.
decoder_flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g -O1"

# Builds the decoders into $build/deps (lib/, include/) unless the same build is there already.
build_decoders() {
  local deps=$build/deps stamp
  stamp="$cc $decoder_flags"
  if [ -e "$deps/.decoders" ] && [ "$(cat "$deps/.decoders")" = "$stamp" ]; then return 0; fi
  . scripts/debian-source.sh
  debian_source_fetch libspng "$build/src/libspng"
  debian_source_fetch libjpeg-turbo "$build/src/libjpeg-turbo"
  rm -rf "$deps" && mkdir -p "$deps/lib" "$deps/include"
  # libspng is one C file (on Debian's zlib); its CMake file cannot leave out the shared library.
  local p=$build/src/libspng
  rm -rf "$p/build" && mkdir -p "$p/build"
  # shellcheck disable=SC2086
  "$cc" $decoder_flags -DSPNG_STATIC -c "$p/tree/spng/spng.c" -o "$p/build/spng.o"
  ar rcs "$deps/lib/libspng_static.a" "$p/build/spng.o"
  cp "$p/tree/spng/spng.h" "$deps/include/"
  # TurboJPEG's static library alone, in plain C (SIMD code would hide its branches).
  local j=$build/src/libjpeg-turbo
  cmake -S "$j/tree" -B "$j/build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_C_FLAGS="$decoder_flags" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
    -DWITH_SIMD=OFF -DWITH_JAVA=OFF >/dev/null
  cmake --build "$j/build" -j"$jobs" --target turbojpeg-static >/dev/null
  cp "$j/build/libturbojpeg.a" "$deps/lib/"
  cp "$j/tree/turbojpeg.h" "$deps/include/"
  echo "$stamp" >"$deps/.decoders"
}

build_all() {
  scripts/install-deps.sh
  build_decoders
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DSW_FUZZ=ON -DSW_FUZZ_DECODERS="$build/deps" -DSW_TESTS=OFF -DSW_BENCH=OFF \
    -DSW_SANITIZE=OFF >/dev/null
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
work="$build/corpus/$target"
artifacts="$build/artifacts/$target"
logs="$build/logs/$target"  # libFuzzer's -jobs write their logs into the current folder
mkdir -p "$work" "$artifacts" "$logs"
cd "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$work" "$root/fuzz/corpus/$target"
