#!/usr/bin/env bash
# Builds sitework (release) and runs its main job: the headless demo, which plays every
# built-in playthrough and prints the game's log. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${SW_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSW_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target sitework
"$build/app/sitework" demo "$@"
