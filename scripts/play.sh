#!/usr/bin/env bash
# Sets up the machine, builds the game with its content and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
cd build
exec ./faunora "$@"
