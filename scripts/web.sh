#!/usr/bin/env bash
# Builds sitework for the browser: WebAssembly through Debian's emscripten, into build-web/.
#
#   scripts/web.sh            build the libraries and the game (build-web/)
#   scripts/web.sh --demo     build, then play every playthrough under node and compare the
#                             game log with the native demo's
#   scripts/web.sh --check    build, then check the services, SDL2 and the page's boot in
#                             Debian's chromium, headless (puppeteer-core from npm)
#   scripts/web.sh --serve    build, then serve build-web/ on http://127.0.0.1:8642/ (PORT=...),
#                             the address the content's promotion feed is fetched from
#   scripts/web.sh --play     build, then play from the consent screen to level 1 complete with
#                             touch events in Debian's chromium, headless, check that a reload
#                             keeps consent and progress, and finish level 2 by touch; reports
#                             the download's size
#
# A package that cannot be installed (Debian, its source packages, npm) ends the script with
# exit code 3 and says which; CI fails on it as on a failed build or check.
#
# Libraries that Debian ships for the host only (Bullet, pugixml, SDL2, FreeType, zlib, libspng,
# libjpeg-turbo) are built from Debian's source packages with emcmake inside build-web/deps;
# header-only libraries are used from their Debian headers through build-web/deps/include.
# Built libraries are kept in a cache outside the clone (SW_WEB_CACHE, default
# /var/cache/sitework/web-deps), under a key of the toolchain's version, the source packages'
# versions and this script's build steps, so a fresh clone on the same machine reuses them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=${SW_WEB_BUILD_DIR:-$root/build-web}
jobs=${SW_WEB_JOBS:-$(nproc)}
mode=build
case "${1:-}" in
  "") ;;
  --demo) mode=demo ;;
  --check) mode=check ;;
  --serve) mode=serve ;;
  --play) mode=play ;;
  -h | --help) sed -n '2,18s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "scripts/web.sh: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }
unavailable() {
  echo "scripts/web.sh: cannot install $*" >&2
  exit 3
}
browser_mode() { [ "$mode" = check ] || [ "$mode" = play ]; }

# --- Debian packages ---------------------------------------------------------------------------
scripts/install-deps.sh
need=()
web_packages=(emscripten nodejs node-acorn dpkg-dev python3)
if browser_mode; then web_packages+=(chromium); fi
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
# npm comes with some builds of nodejs; Debian's own is a package of its own.
if browser_mode && ! command -v npm >/dev/null; then need+=(npm); fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" ||
    unavailable "the Debian packages ${need[*]}"
fi
# emscripten's JavaScript tools load their node modules (acorn) from Debian's folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source packages (scripts/debian-source.sh): deb-src entries mirroring the binary ones, added
# once, and each package unpacked into build-web/src/NAME (once).
debian_source_unavailable() { unavailable "$@"; }
debian_source_who=scripts/web.sh
# shellcheck source=debian-source.sh
. "$root/scripts/debian-source.sh"
enable_sources() { debian_source_enable; }
fetch_source() { debian_source_fetch "$1" "$web/src/$1"; }

# --- Libraries for wasm --------------------------------------------------------------------------
deps=$web/deps
libraries=(bullet pugixml libsdl2 zlib libspng libjpeg-turbo freetype)
cache_root=${SW_WEB_CACHE:-/var/cache/sitework/web-deps}
# What the built libraries depend on: the toolchain, the source packages' versions and the build
# steps of this section.
deps_key() {
  {
    emcc --version 2>/dev/null | head -n 1
    for name in "${libraries[@]}"; do
      echo "$name $(apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -uV | tail -n 1)"
    done
    sed -n '/^# --- Libraries for wasm/,/^# --- The game/p' "$root/scripts/web.sh"
  } | sha256sum | cut -c1-16
}
enable_sources
key=$(deps_key)
if [ "$(cat "$deps/.key" 2>/dev/null)" != "$key" ]; then
  rm -rf "$deps"
  if [ -e "$cache_root/$key/.key" ]; then
    echo "web: the libraries from $cache_root/$key"
    mkdir -p "$deps" && cp -a "$cache_root/$key/." "$deps/"
  fi
fi
mkdir -p "$deps"

# Builds and installs the CMake project in build-web/src/$1/tree into build-web/deps (once).
build_library() {
  local name=$1
  shift
  [ -e "$deps/.$name.installed" ] && return 0
  fetch_source "$name"
  emcmake cmake -S "$web/src/$name/tree" -B "$web/src/$name/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$web/src/$name/build" -j"$jobs"
  cmake --install "$web/src/$name/build" >/dev/null
  touch "$deps/.$name.installed"
}

# Single precision and the same modules as Debian's libbullet-dev, so physics matches natively.
build_library bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
build_library pugixml -DPUGIXML_BUILD_TESTS=OFF
# SDL2's own emscripten backend: WebGL 2 context, pointer, touch, keys and Web Audio.
build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The remote image decoders: libspng (on zlib) for PNG, TurboJPEG for JPEG.
# zlib's CMake file wants the Windows resource file that Debian's source leaves out; its library
# is a handful of C files, compiled here directly.
if [ ! -e "$deps/.zlib.installed" ]; then
  fetch_source zlib
  z=$web/src/zlib
  rm -rf "$z/build" && mkdir -p "$z/build" "$deps/lib" "$deps/include"
  cp "$z/tree/zconf.h.in" "$z/build/zconf.h"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -I"$z/build" -c "$z/tree/$c.c" -o "$z/build/$c.o"
  done
  rm -f "$deps/lib/libz.a" && emar rcs "$deps/lib/libz.a" "$z"/build/*.o
  cp "$z/tree/zlib.h" "$z/build/zconf.h" "$deps/include/"
  touch "$deps/.zlib.installed"
fi
# libspng is one C file; its CMake file cannot leave out its shared library.
if [ ! -e "$deps/.libspng.installed" ]; then
  fetch_source libspng
  p=$web/src/libspng
  rm -rf "$p/build" && mkdir -p "$p/build"
  emcc -O2 -DSPNG_STATIC -I"$deps/include" -c "$p/tree/spng/spng.c" -o "$p/build/spng.o"
  rm -f "$deps/lib/libspng_static.a" && emar rcs "$deps/lib/libspng_static.a" "$p/build/spng.o"
  cp "$p/tree/spng/spng.h" "$deps/include/"
  touch "$deps/.libspng.installed"
fi
# TurboJPEG without SIMD; CMake's type-size probe misreads wasm objects, so wasm32's are given.
build_library libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
  -DWITH_SIMD=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE \
  -DUNSIGNED_LONG=4
# FreeType for the UI's text, without the optional codecs (the fonts are plain TrueType). Its gzip
# module would bring a private copy of zlib whose names clash with libspng's zlib, so it uses that.
build_library freetype -DFT_REQUIRE_ZLIB=TRUE -DZLIB_INCLUDE_DIR="$deps/include" \
  -DZLIB_LIBRARY="$deps/lib/libz.a" -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# All built: kept for the next clone (a copy renamed into place, so a cache entry is whole).
if [ ! -e "$deps/.key" ]; then
  echo "$key" >"$deps/.key"
  if mkdir -p "$cache_root" 2>/dev/null; then
    tmp=$(mktemp -d "$cache_root/.new.XXXXXX")
    cp -a "$deps/." "$tmp/" && mv -T "$tmp" "$cache_root/$key" 2>/dev/null || rm -rf "$tmp"
  fi
fi

# Header-only libraries: only their own folders, never /usr/include as a whole.
mkdir -p "$deps/include"
for h in glm nlohmann stb CLI; do
  [ -d "/usr/include/$h" ] || { echo "scripts/web.sh: /usr/include/$h is missing" >&2; exit 1; }
  ln -sfn "/usr/include/$h" "$deps/include/$h"
done

# --- The game ----------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$web/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSW_TESTS=OFF -DSW_BENCH=OFF -DSW_WEB_DEPS="$deps" -DSW_WEB_OUTPUT="$web" >/dev/null
cmake --build "$web/cmake" -j"$jobs"
# The promotion feed is served beside the page, from the page's own origin.
rm -rf "$web/feed" && cp -r "$root/content/feed" "$web/feed"

# --- Optional runs -----------------------------------------------------------------------------
# Node's own fetch() confuses this emscripten's loader into fetching the .wasm as a URL.
run_node() { node --no-experimental-fetch "$@"; }

if [ "$mode" = demo ]; then
  native=${SW_BUILD_DIR:-$root/build}
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSW_TESTS=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target sitework >/dev/null
  out=$web/demo
  mkdir -p "$out"
  # The number conversions that web/compat/ adds must write and read as the native library does.
  c++ -std=c++20 -O2 web/tests/CharconvCheck.cpp -o "$out/charconv-native"
  "$out/charconv-native" >"$out/charconv-native.txt"
  run_node "$web/tests/charconv-check.js" >"$out/charconv-web.txt"
  if ! diff "$out/charconv-native.txt" "$out/charconv-web.txt" >"$out/charconv.diff"; then
    echo "web demo: number conversions differ from the native library's:" >&2
    head -n 20 "$out/charconv.diff" >&2
    exit 1
  fi
  echo "web demo: number conversions match the native library's ($(wc -l <"$out/charconv-web.txt") cases)"
  status=0
  run_node "$web/sitework-demo.js" demo >"$out/web.log" 2>"$out/web.err" || status=$?
  "$native/app/sitework" demo >"$out/native.log" 2>"$out/native.err" || true
  cat "$out/web.log"
  # The promotion feed is fetched through the browser only: under node each fetch fails, with
  # another text and a frame earlier than curl's refused connection. Every other line must say
  # the same in the same order; times may differ where physics meets the two maths libraries.
  same() { grep -v ' ICON ERROR: ' "$1" | sed "s#$root/content#/content#g"; }
  events() { same "$1" | sed 's/^[0-9.]* //'; }
  if ! diff <(events "$out/native.log") <(events "$out/web.log") >"$out/events.diff" ||
    ! diff <(same "$out/native.err") <(same "$out/web.err") >>"$out/events.diff"; then
    echo "web demo: the game log differs from the native demo's:" >&2
    head -n 40 "$out/events.diff" >&2
    exit 1
  fi
  diff <(same "$out/native.log") <(same "$out/web.log") >"$out/times.diff" || true
  echo "web demo: the same game log as the native demo, apart from the feed's fetch errors;" \
    "$(grep -c '^>' "$out/times.diff") line(s) at other times (build-web/demo/times.diff)"
  exit "$status"
fi

if [ "$mode" = serve ]; then
  port=${PORT:-8642}
  echo "serving $web on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
fi

if browser_mode; then
  tools=$web/tools
  mkdir -p "$tools" "$web/checks"
  cp web/tests/package.json web/tests/services.mjs web/tests/play.mjs "$tools/"
  # npm's registry may be slow to answer: a few tries before giving up.
  for try in 1 2 3; do
    (cd "$tools" && npm install --no-audit --no-fund --loglevel=error >/dev/null) && break
    [ "$try" = 3 ] && unavailable "puppeteer-core from npm"
    sleep 5
  done
  # The promotion feed's address in the content is on port 8642: serve there when it is free.
  # Another program can take a port between the choice and the bind, so the start is retried.
  server=""
  trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT
  for try in 1 2 3; do
    # (As http.server does, the probe may bind a port whose last connections are closing.)
    port=$(python3 -c 'import socket
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
try:
    s.bind(("127.0.0.1", 8642))
except OSError:
    s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >"$web/checks/server.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null &&
        break 2
      sleep 0.1
    done
    kill "$server" 2>/dev/null || true
    server=""
    [ "$try" = 3 ] && { echo "scripts/web.sh: the page's server did not start" >&2; exit 1; }
  done
  if [ "$mode" = check ]; then
    node "$tools/services.mjs" "http://127.0.0.1:$port/" "$web/checks"
    exit $?
  fi
  # What a phone downloads, compressed as a server would send it (gzip -9).
  total=0
  for f in index.html sitework.js sitework.wasm sitework.data; do
    size=$(gzip -9 -c "$web/$f" | wc -c)
    total=$((total + size))
    printf 'web play: %-14s %6d KB compressed (%d KB raw)\n' "$f" $((size / 1024)) \
      $(($(stat -c %s "$web/$f") / 1024))
  done
  echo "web play: download $((total / 1024)) KB compressed in all"
  if [ "$total" -gt $((10 * 1024 * 1024)) ]; then
    echo "web play: the download is over 10 MB compressed" >&2
    exit 1
  fi
  rm -rf "$web/checks/play" && mkdir -p "$web/checks/play"
  node "$tools/play.mjs" "http://127.0.0.1:$port/" "$web/checks/play"
  exit $?
fi
