#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and libFuzzer, then fuzzes each for SECONDS (60).
#   tools/fuzz/run.sh [SECONDS] [settings|scene ...]
# Each target starts from tests/fuzz/corpus/<target> and keeps what it finds in
# build/fuzz/corpus/<target>; a crash or a broken property stops with the input saved under
# build/fuzz/artifacts/. FUZZ_FORK=N runs N fuzzing processes at once. See README.md.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings scene)
build=$top/build/fuzz
"$top/tools/packages/install.sh" build fuzz

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top/tools/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=None >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}"

# Scene inputs are larger than save files: room for a few objects with components each.
declare -A maxLen=([settings]=4096 [scene]=8192)
# The targets fuzz side by side, one process each: the run takes SECONDS, not SECONDS per target.
pids=()
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$work" "$artifacts"
  extra=()
  [ -n "${FUZZ_FORK:-}" ] && extra+=(-fork="$FUZZ_FORK")
  echo "fuzzing $t for ${seconds}s"
  "$build/${t}_fuzz" "$work" "$top/tests/fuzz/corpus/$t" \
    -dict="$top/tests/fuzz/json.dict" -max_len="${maxLen[$t]}" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "${extra[@]}" >"$build/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  log=$build/$t.log
  if ! wait "${pids[$i]}"; then
    status=1
    echo "FAILED: $t (log $log)"
    grep -E "property broken|ERROR: |runtime error|SUMMARY" -A3 "$log" | head -20 || true
    ls "$artifacts" || true
    continue
  fi
  # One process prints its totals; with FUZZ_FORK the last progress line has them.
  runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" | tail -1 || true)
  rate=$(grep -oE "stat::average_exec_per_sec: *[0-9]+" "$log" | grep -oE "[0-9]+$" | tail -1 || true)
  if [ -z "$runs" ]; then
    last=$(grep -E "^#[0-9]+: cov:" "$log" | tail -1 || true)
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    rate="$(sed -E 's/.*exec\/s ([0-9]+).*/\1/' <<<"$last") (last job)"
  fi
  echo "$t: ${runs:-?} inputs in ${seconds}s, ${rate:-?} a second, corpus $(ls "$work" | wc -l) files, no failure"
done
exit $status
