#!/usr/bin/env bash
# The year-long soak: the big example zoo (docs/examples/big-zoo.json) runs
# game day after game day at speed 50 under AddressSanitizer and
# UndefinedBehaviorSanitizer, its invariants and books checked after every day
# close, a player keeping the zoo (research, cures, rehabilitation of the
# surplus, buying back losses), and a save and load every 30 days that must
# give the same zoo again (tests/soak).
#
#   bash scripts/soak.sh [DAYS]      (default 365; a full zoo takes 10 to 20 s
#                                     a game day without the sanitizers on an
#                                     idle machine, several times that with
#                                     them: a year takes most of a day)
#
# One line per game day goes to build-asan/soak.log. The zoo of every 30th day
# is kept in build-asan/soak-checkpoint.dat, and the next run goes on from it:
# stop the soak when the machine is needed and start it again later. Delete
# the checkpoint to start the year afresh.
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
export FAUNORA_SOAK_CHECKPOINT="$PWD/build-asan/soak-checkpoint.dat"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
build-asan/tests/soak_test 2>&1 | tee -a build-asan/soak.log
