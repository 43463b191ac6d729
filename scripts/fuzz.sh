#!/usr/bin/env bash
# Fuzzes every reader of outside input (fuzz/fuzz_targets.h) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Builds the content (build/) and the fuzz build (build-fuzz/, clang), then
# runs each target (all by default: save settings gameplay archive definitions
# dictionary scenario) for SECONDS (default 10). The corpus of each target
# grows in build-fuzz/fuzz-work/<target>/ from its seeds (made from real files
# at build time) and is kept for the next run. An input that crashes, hangs
# (over 25 s) or draws a sanitizer report is written to
# build-fuzz/fuzz-findings/<target>/; keep it in fuzz/regressions/<target>/
# once the fault is fixed, and the regression test runs it in every build.
# Exit status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save settings gameplay archive definitions dictionary scenario)

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target content
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAUNORA_FUZZ=ON \
  -DFAUNORA_BUILD_CONTENT=OFF -DFAUNORA_BUILD_TESTS=OFF -DFAUNORA_BUILD_BENCH=OFF \
  -DFAUNORA_DATA_DIR="$PWD/build/DATA" >/dev/null
cmake --build build-fuzz

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy FAUNORA_DATA_DIR="$PWD/build/DATA"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

failed=0
declare -a results=()
for t in "${targets[@]}"; do
  work=build-fuzz/fuzz-work/$t findings=build-fuzz/fuzz-findings/$t log=build-fuzz/fuzz-work/$t.log
  mkdir -p "$work" "$findings"
  cp -n build-fuzz/fuzz-corpus/"$t"/* "$work"/ 2>/dev/null || true
  if build-fuzz/fuzz-"$t" "$work" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
       -artifact_prefix="$findings"/ -print_final_stats=1 >"$log" 2>&1; then
    status=clean
  else
    status="FOUND SOMETHING (see $log and $findings/)"
    failed=1
    tail -n 40 "$log" >&2
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  results+=("fuzz-$t: $runs runs in ${seconds} s, $status")
done
printf '%s\n' "${results[@]}"
exit "$failed"
