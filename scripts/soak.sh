#!/usr/bin/env bash
# The year-long soak: the big example zoo (docs/examples/big-zoo.json) runs
# game day after game day at speed 50 under AddressSanitizer and
# UndefinedBehaviorSanitizer, its invariants and books checked after every day
# close, a player curing its ill animals and buying back lost ones, and a save
# and load every 30 days that must give the same zoo again (tests/soak).
#
#   bash scripts/soak.sh [DAYS]      (default 365; about 40 s a game day
#                                     without the sanitizers, several times
#                                     that with them: a year takes a day)
#
# One line per game day goes to build-asan/soak.log.
set -euo pipefail
cd "$(dirname "$0")/.."
days=${1:-365}

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target content
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFAUNORA_SANITIZE=ON -DFAUNORA_BUILD_CONTENT=OFF -DFAUNORA_BUILD_BENCH=OFF \
  -DFAUNORA_DATA_DIR="$PWD/build/DATA" >/dev/null
cmake --build build-asan --target soak_test

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy FAUNORA_SOAK_DAYS="$days"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
build-asan/tests/soak_test 2>&1 | tee build-asan/soak.log
