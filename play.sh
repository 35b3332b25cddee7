#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vortrel. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh" release
exec "$top/build/release/app/vortrel" "$@"
