#!/usr/bin/env bash
# Installs what is missing, builds the game alone, and starts Vortrel. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh" player >&2
exec "$top/build/player/app/vortrel" "$@"
