#!/usr/bin/env bash
# The window, the renderer and the sound device belong to the desktop front end: no engine module
# or behaviour includes SDL or OpenGL. Their headers sit in the system's include folder, where the
# build's per-library include paths cannot keep them out, so this looks for them.
#   tools/checks/system-headers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|GL/|GLES|EGL/|KHR/)' \
    --include='*.cpp' --include='*.hpp' platform game || true)
if [[ -n "$hits" ]]; then
    echo "$hits"
    echo "system-headers: SDL and OpenGL are the desktop front end's alone"
    exit 1
fi
echo "system-headers: no engine module or behaviour includes SDL or OpenGL"
