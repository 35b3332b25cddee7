#!/usr/bin/env bash
# One gallery shot as the README takes them: the game on a 1280x720 virtual screen, the shot then
# recompressed (shrink-png.sh) so that docs/screenshots stays light.
#   tools/docs/screenshot.sh VORTREL OUT.png OPTIONS...
#   e.g. tools/docs/screenshot.sh build/release/app/vortrel docs/screenshots/countdown.png \
#          --level 0 --vehicle 0 --bot --frames 400
set -euo pipefail
(($# >= 2)) || { echo "usage: $0 VORTREL OUT.png OPTIONS..." >&2; exit 2; }
bin=$1 out=$2
shift 2
rm -f "$out"
# The image decides, not the status: xvfb-run exits 5 when it cannot clean up after a good run.
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "$@" --screenshot "$out" || echo "screenshot: the game exited with $?" >&2
[[ -s "$out" ]] || { echo "screenshot: no image written to $out" >&2; exit 1; }
exec "$(dirname "$0")/shrink-png.sh" "$out"
