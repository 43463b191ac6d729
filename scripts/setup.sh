#!/usr/bin/env bash
# Installs every Debian package Faunora needs to build, generate its content,
# run and test. Idempotent: does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  zlib1g-dev libpng-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core
  libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  desktop-file-utils appstream
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
