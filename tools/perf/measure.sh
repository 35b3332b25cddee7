#!/usr/bin/env bash
# Frame rate, draw calls and CPU time a frame of two builds of the desktop game, side by side:
# each level played by the bot in a 1280x720 window under Xvfb (Mesa's llvmpipe) at quality
# Low, the builds taking turns so a change in the machine's load falls on both. The meter
# (gl_meter.c, preloaded) measures both the same way. Prints every run and the medians.
# Usage: tools/perf/measure.sh BEFORE_VORTREL AFTER_VORTREL [LEVELS (0 8 13 18)] [ROUNDS (3)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
before=$1 after=$2
levels=${3:-"0 8 13 18"}
rounds=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -o "$work/gl_meter.so" "$here/gl_meter.c" -ldl
run() {  # build level round -> "frames fps draws cpu-ms"
    local dir="$work/data-$1-$2-$3"
    mkdir -p "$dir"
    # A save whose graphics choice plays a level at Low.
    cp "$here/quality-low.settings.json" "$dir/settings.json"
    local bin=$before
    [ "$1" = after ] && bin=$after
    VT_METER_OUT="$dir/meter" VT_METER_WARMUP=${WARMUP:-14} VT_METER_SECONDS=${SECONDS_MEASURED:-10} \
        SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/gl_meter.so" timeout 180 \
        xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$dir" --consent analytics=no,ads=no \
        --level "$2" --vehicle 0 --bot --size 1280x720 --no-vsync --fps-cap 0 >"$dir/log" 2>&1 || true
    cat "$dir/meter" 2>/dev/null || echo "- - - -"
}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for level in $levels; do
    for ((r = 1; r <= rounds; ++r)); do
        for b in before after; do
            # Alternate which build goes first, so neither always has the warmer machine.
            [ $((r % 2)) -eq 0 ] && { [ $b = before ] && b=after || b=before; }
            echo "$level $b $r $(run $b $level $r) load $(cut -d' ' -f1 /proc/loadavg)" | tee -a "$work/runs"
        done
    done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/runs" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    f = line.split()
    if f[3] == '-': continue
    rows.setdefault((int(f[0]), f[1]), []).append([float(x) for x in f[3:7]])
print("level build    runs  fps   draws/frame  cpu ms/frame  (medians)")
for (level, build) in sorted(rows, key=lambda k: (k[0], k[1] != 'before')):
    r = rows[(level, build)]
    med = [statistics.median(c) for c in zip(*r)]
    print(f"{level:5d} {build:7s} {len(r):4d} {med[1]:6.1f} {med[2]:10.1f} {med[3]:12.2f}")
PY
