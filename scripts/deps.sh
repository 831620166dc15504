#!/usr/bin/env bash
# The one list of Debian packages the game, its tools, tests and benchmarks need.
# Installs only what is missing.
set -euo pipefail

FEN_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libpng-dev libjpeg62-turbo-dev libgif-dev libopenjp2-7-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libtinyxml2-dev
  libvorbis-dev libopenmpt-dev libmpg123-dev
  librsvg2-dev libcairo2-dev libharfbuzz-dev
  fonts-urw-base35 fonts-crosextra-carlito fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  clang libclang-rt-14-dev
  xvfb xauth
  desktop-file-utils appstream
)

fen_install_deps() {
  local missing=()
  for p in "${FEN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

fen_build() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build" -j "$(nproc)"
}
