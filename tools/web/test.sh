#!/usr/bin/env bash
# The browser test: builds the web version (tools/web/build.sh), installs the test's own npm
# packages from its lock file, and plays the page in Debian's headless chromium. Separate from
# ./test.sh, which needs no web toolchain.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/web/build.sh"
# The browser's single-threaded paths (analytics, clip synthesis) under the native tests that
# cover them, and the native box drop the page's physics is compared with.
"$top/tools/setup.sh" onethread
"$top/build/onethread/tests/platform/services/services_tests" --gtest_brief=1
"$top/build/onethread/tests/platform/audio/audio_tests" --gtest_brief=1
cd "$top/tests/web"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
node page.test.js "$top/build/web/site"
node "$top/tests/web/boxdrop.test.js" "$top/build/onethread/tests/web/box_drop" "$top/build/web/tests/web/box_drop.js"
