#!/usr/bin/env bash
# Installs the Debian packages a preset needs, when any is missing, then configures and builds it.
# Usage: tools/setup.sh PRESET   (player, dev, debug, release, asan, tsan, onethread)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-player}
case "$preset" in
  player) lists=(run build) ;;
  release) lists=(run build test bench) ;;
  *) lists=(run build test) ;;
esac
"$top/tools/packages/install.sh" "${lists[@]}"
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}"
