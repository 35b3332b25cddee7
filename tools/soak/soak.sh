#!/usr/bin/env bash
# The soak run, not part of CI: in one process the bot plays every level whole, in turn, with
# random vehicles, for MINUTES (30) of game time, headless, under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (the asan preset). It passes when no sanitizer
# reports anything and resident memory at the end is within 5 % of what it was after the
# first level.
#   tools/soak/soak.sh [MINUTES] [SEED]
#
# ASan keeps freed memory in a quarantine (256 MB by default) to catch use after free; until it
# is full, resident memory grows by design, which would hide or fake growth of the game's own.
# A 4 MB quarantine still catches a use of anything freed in the last frames and is full within
# the first level.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
minutes=${1:-30}
seed=${2:-1}
cd "$top"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target vortrel_soak
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/data"
set +e
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=4:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$top/tools/lsan.supp \
  build/asan/tests/reliability/vortrel_soak "$out/data" "$minutes" "$seed" >"$out/stdout" 2>"$out/stderr"
status=$?
set -e
grep -E "^level |whole levels|grew" "$out/stderr" || true
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: " "$out/stderr"; then
  echo "sanitizer report:"
  grep -E "ERROR: |runtime error:|SUMMARY: " -A12 "$out/stderr" | head -60
  status=1
fi
grep -E '^\{"clipsFilledFirstMb"' "$out/stdout" | tail -1 > "$top/build/asan/soak.json" || true
echo "figures: build/asan/soak.json"
if [ $status -ne 0 ]; then echo "soak FAILED (status $status)"; else echo "soak passed"; fi
exit $status
