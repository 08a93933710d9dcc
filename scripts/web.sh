#!/usr/bin/env bash
# Builds sitework for the browser: WebAssembly through Debian's emscripten, into build-web/.
#
#   scripts/web.sh            build the libraries and the game (build-web/)
#   scripts/web.sh --demo     build, then play every playthrough under node and compare the
#                             game log with the native demo's
#   scripts/web.sh --check    build, then check the services, SDL2 and the page's boot in
#                             Debian's chromium, headless (puppeteer-core from npm)
#   scripts/web.sh --serve    build, then serve build-web/ with nginx on http://127.0.0.1:8642/
#                             (PORT=...), precompressed, as the browser checks serve it
#   scripts/web.sh --play     build, then play from the consent screen to level 1 complete with
#                             touch events in Debian's chromium, headless, check that a reload
#                             keeps consent and progress, and finish level 2 by touch; reports
#                             what the first load transferred
#   scripts/web.sh --play-all build, then finish every level by its route (tests/routes/), or
#                             the levels named after it, by touch in Debian's chromium, headless
#   scripts/web.sh --measure  build, then print the frame rate in levels 2 and 19 at a phone's
#                             844 x 390, device pixel ratio 3, touch only (figures, no test)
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
  --measure) mode=measure ;;
  --play-all) mode=play-all ;;
  -h | --help) sed -n '2,22s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "scripts/web.sh: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }
unavailable() {
  echo "scripts/web.sh: cannot install $*" >&2
  exit 3
}
browser_mode() { case "$mode" in check | play | play-all | measure) return 0 ;; esac; return 1; }

# --- Debian packages ---------------------------------------------------------------------------
scripts/install-deps.sh
need=()
web_packages=(emscripten nodejs node-acorn dpkg-dev python3 brotli)
# The page's server: Debian's nginx, with the module that serves the precompressed .br files.
if browser_mode || [ "$mode" = serve ]; then web_packages+=(nginx libnginx-mod-http-brotli-static); fi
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
# The promotion feed and its thumbnails are served beside the page, at the same relative
# addresses as from the content folder.
rm -rf "$web/feed" && cp -r "$root/content/feed" "$web/feed"
# The service worker names its cache after the files it keeps, so each build that changes them
# is a new worker.
kept=(index.html manifest.webmanifest sitework.js sitework.wasm sitework.data icon-192.png icon-512.png)
version=$(cd "$web" && cat "${kept[@]}" "$root/web/sw.js" | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$root/web/sw.js" >"$web/sw.js"
# Precompressed copies beside each large file, for a server that sends them as they are
# (nginx's gzip_static and brotli_static): made again only when the file changed, each written
# aside and renamed into place, so a stopped build leaves no partial copy.
for f in index.html sitework.js sitework.wasm sitework.data; do
  if ! [ "$web/$f.br" -nt "$web/$f" ]; then
    brotli -q 11 -c "$web/$f" >"$web/$f.br.new" && mv -f "$web/$f.br.new" "$web/$f.br"
  fi
  if ! [ "$web/$f.gz" -nt "$web/$f" ]; then
    gzip -9 -n -c "$web/$f" >"$web/$f.gz.new" && mv -f "$web/$f.gz.new" "$web/$f.gz"
  fi
done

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

# Starts nginx (web/nginx.conf) on 127.0.0.1:$1 serving build-web/, in the background: its
# process id in $server, its logs and state in build-web/checks/server/. False when it did not
# start (the port taken, for one).
server=""
start_server() {
  local port=$1 state=$web/checks/server
  rm -rf "$state" && mkdir -p "$state"
  sed -e "s#@ROOT@#$web#g" -e "s#@PORT@#$port#g" -e "s#@STATE@#$state#g" \
    -e "s#@USER@#$(id -un) $(id -gn)#g" "$root/web/nginx.conf" >"$state/nginx.conf"
  nginx -e "$state/error.log" -c "$state/nginx.conf" >"$state/nginx.out" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    kill -0 "$server" 2>/dev/null || break
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null &&
      return 0
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
  cat "$state/error.log" >&2
  return 1
}
stop_server() {
  [ -z "$server" ] && return 0
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
}
# A free port on loopback (the probe may name a port whose last connections are closing).
free_port() {
  python3 -c 'import socket
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

if [ "$mode" = serve ]; then
  port=${PORT:-8642}
  trap stop_server EXIT INT TERM
  start_server "$port" || { echo "scripts/web.sh: nginx did not start on port $port" >&2; exit 1; }
  echo "serving $web on http://127.0.0.1:$port/ with nginx (Ctrl-C stops)"
  wait "$server"
  exit 0
fi

if browser_mode; then
  tools=$web/tools
  mkdir -p "$tools" "$web/checks"
  cp web/tests/package.json web/tests/harness.mjs web/tests/services.mjs web/tests/play.mjs \
    web/tests/play-all.mjs web/tests/route.mjs web/tests/measure.mjs "$tools/"
  # npm's registry may be slow to answer: a few tries before giving up.
  for try in 1 2 3; do
    (cd "$tools" && npm install --no-audit --no-fund --loglevel=error >/dev/null) && break
    [ "$try" = 3 ] && unavailable "puppeteer-core from npm"
    sleep 5
  done
  # Another program can take a port between the choice and the bind, so the start is retried.
  trap stop_server EXIT
  for try in 1 2 3; do
    port=$(free_port)
    start_server "$port" && break
    [ "$try" = 3 ] && { echo "scripts/web.sh: the page's server did not start" >&2; exit 1; }
  done
  if [ "$mode" = check ]; then
    node "$tools/services.mjs" "http://127.0.0.1:$port/" "$web/checks"
    exit $?
  fi
  if [ "$mode" = play-all ]; then
    rm -rf "$web/checks/play-all" && mkdir -p "$web/checks/play-all"
    node "$tools/play-all.mjs" "http://127.0.0.1:$port/" "$web/checks/play-all" "$web/tests/ui-point.js" \
      "$root/tests/routes" "${@:2}"
    exit $?
  fi
  if [ "$mode" = measure ]; then
    mkdir -p "$web/checks/measure"
    node "$tools/measure.mjs" "http://127.0.0.1:$port/" "$web/checks/measure" "$web/tests/ui-point.js"
    exit $?
  fi
  rm -rf "$web/checks/play" && mkdir -p "$web/checks/play"
  node "$tools/play.mjs" "http://127.0.0.1:$port/" "$web/checks/play" "$web/checks/server/access.log" \
    "$web/tests/ui-point.js" "$root/tests/routes"
  exit $?
fi
