#!/usr/bin/env bash
# Installs the Debian packages that sitework builds against. Idempotent: packages that are
# already present are skipped, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libglm-dev libpugixml-dev libcurl4-openssl-dev nlohmann-json3-dev
  libsimdjson-dev libstb-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libspng-dev libturbojpeg0-dev
  clang-14 libclang-rt-14-dev clang-format-14
  libsdl2-dev libgles-dev libegl-dev libfreetype-dev fonts-dejavu-core fonts-font-awesome
  xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri time
  # the 3D renderer's offscreen golden images (Mesa's software GL ES)
  libegl-mesa0
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
