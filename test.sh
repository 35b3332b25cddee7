#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite on every core.
# Extra arguments go to ctest: ./test.sh -L unit runs one tier (see README).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh" dev
cd "$top"
ctest --preset dev -j "$(nproc)" "$@"
