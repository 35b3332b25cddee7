#!/usr/bin/env bash
# Builds the .deb in its own build folder, unpacks it into a fresh root with dpkg -x and plays
# level 0 headless from another working directory: the installed program must find its own
# content, not the source tree's. Needs cmake, ninja-build, dpkg-dev (for the library
# dependencies), appstream and desktop-file-utils besides the build's own packages.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${VORTREL_PACKAGE_BUILD:-$src/build/package}
jobs=${JOBS:-6}

# Eight sources to a unit, as the checked presets: the package is about what it installs.
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTREL_WERROR=ON \
  -DVORTREL_TESTS=OFF -DVORTREL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$build" -j "$jobs" --target vortrel
rm -f "$build"/vortrel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vortrel_*.deb)
echo "package: $deb"

root=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$root" "$data"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/vortrel usr/share/vortrel/content/build.json \
         usr/share/applications/org.vortrel.Vortrel.desktop \
         usr/share/icons/hicolor/scalable/apps/org.vortrel.Vortrel.svg \
         usr/share/metainfo/org.vortrel.Vortrel.metainfo.xml; do
  [[ -e $root/$f ]] || { echo "FAIL: the package lacks $f"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || { echo "FAIL: no dependency on fonts-dejavu-core"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.vortrel.Vortrel.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.vortrel.Vortrel.metainfo.xml"
else
  echo "appstreamcli not installed: the metadata is not validated"
fi

# From an unrelated folder: the program finds the content beside it, ../share/vortrel/content.
out=$(cd /tmp && "$root/usr/bin/vortrel" --headless --level 0 --vehicle 0 --bot --data-dir "$data")
echo "$out"
grep -q '"outcome":"complete"' <<<"$out" || { echo "FAIL: level 0 did not end complete"; exit 1; }
grep -q '"saved":true' <<<"$out" || { echo "FAIL: the progress was not saved"; exit 1; }

# A folder without content is refused with one line and exit 2.
set +e
err=$(cd /tmp && "$root/usr/bin/vortrel" --headless --level 0 --content "$data" 2>&1 >/dev/null)
rc=$?
set -e
[[ $rc == 2 && $err == *"no content there"* ]] || { echo "FAIL: --content without content: exit $rc, '$err'"; exit 1; }
echo "package test passed"
