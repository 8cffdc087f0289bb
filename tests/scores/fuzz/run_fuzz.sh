#!/usr/bin/env bash
# Builds the score-file fuzz target with clang and runs it for a bounded time:
#   tests/scores/fuzz/run_fuzz.sh [SECONDS] [extra libFuzzer flags...]
# New inputs it finds go to build/fuzz/corpus; a crash, a hang (an input
# slower than 10 s) or memory past 2 GiB fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-30}
shift || true
build="$here/build/fuzz"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTRELL_FUZZ=ON -DVANTRELL_TESTS=OFF >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target score_file_fuzz >/dev/null
mkdir -p "$build/corpus"
log="$build/fuzz.log"
cd "$build"
if ! ./tests/scores/fuzz/score_file_fuzz corpus "$here/tests/scores/fuzz/seeds" \
  -dict="$here/tests/scores/fuzz/score_file.dict" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 "$@" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "score file fuzz: FAILED (whole log in $log)" >&2
  exit 1
fi
echo "score file fuzz: $(grep -E '^Done [0-9]+ runs' "$log")"
