#!/usr/bin/env bash
# The browser test: builds the web version (tools/web/build.sh), installs the test's own npm
# packages from its lock file, and plays the page in Debian's headless chromium. Separate from
# ./test.sh, which needs no web toolchain.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/web/build.sh"
cd "$top/tests/web"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
node page.test.js "$top/build/web/site"
node "$top/tests/web/boxdrop.test.js"
