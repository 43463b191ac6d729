#!/usr/bin/env bash
# Sets up the machine, builds everything (content included) and runs the whole
# test suite headless, twice, then fuzzes for a moment:
#   1. build/       as the game ships (Release), content generated into build/DATA;
#   2. build-asan/  everything built with AddressSanitizer and
#                   UndefinedBehaviorSanitizer (FAUNORA_SANITIZE); it reads
#                   build/DATA instead of generating content again, and leaves
#                   out the benchmarks and the tests of the content generators.
#   3. build-fuzz/  the fuzz targets built by clang with libFuzzer, AddressSanitizer
#                   and UndefinedBehaviorSanitizer, each run for 10 s from its
#                   seeds (scripts/fuzz.sh; longer runs: bash scripts/fuzz.sh 3600).
# Every pass must pass. Arguments: --plain runs only pass 1, --sanitize only
# pass 2, --fuzz only pass 3 (the last two still build build/ for its content).
set -euo pipefail
cd "$(dirname "$0")/.."

plain=1 sanitize=1 fuzz=1
case "${1:-}" in
  "") ;;
  --plain) sanitize=0 fuzz=0 ;;
  --sanitize) plain=0 fuzz=0 ;;
  --fuzz) plain=0 sanitize=0 ;;
  *) echo "usage: bash scripts/test.sh [--plain | --sanitize | --fuzz]" >&2; exit 2 ;;
esac

bash scripts/setup.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

declare -a results=()
failed=0
run_tests() {  # <label> <build folder>
  if ctest --test-dir "$2" --output-on-failure -j2 --timeout 600; then
    results+=("$1: passed")
  else
    results+=("$1: FAILED")
    failed=1
  fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
if [ "$plain" = 1 ]; then
  cmake --build build
  run_tests "tests (build/)" build
else
  cmake --build build --target content
fi

if [ "$sanitize" = 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFAUNORA_SANITIZE=ON -DFAUNORA_BUILD_CONTENT=OFF -DFAUNORA_BUILD_BENCH=OFF \
    -DFAUNORA_DATA_DIR="$PWD/build/DATA"
  cmake --build build-asan
  run_tests "tests under ASan + UBSan (build-asan/)" build-asan
fi

if [ "$fuzz" = 1 ]; then
  if bash scripts/fuzz.sh 10; then
    results+=("fuzzing (build-fuzz/): nothing found")
  else
    results+=("fuzzing (build-fuzz/): FAILED")
    failed=1
  fi
fi

printf '%s\n' "${results[@]}"
exit "$failed"
