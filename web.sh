#!/usr/bin/env bash
# Builds the browser version and serves it at http://127.0.0.1:8080/ (this machine only).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/web/build.sh"
echo "serving http://127.0.0.1:8080/ (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 8080 -d "$top/build/web/site"
