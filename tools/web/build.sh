#!/usr/bin/env bash
# Builds the browser version into build/web/site: installs the toolchain when missing, builds
# Bullet from Debian's own source with emscripten into build/web-deps, then the game.
# Usage: tools/web/build.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
deps="$top/build/web-deps"
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

"$top/tools/packages/install.sh" build web
# emscripten's node scripts need the acorn Debian installs beside its other node modules.
export NODE_PATH=/usr/share/nodejs

# Bullet's source, the same version the native build links, from the machine's own Debian
# mirrors: their entries again with the source type, in a file of our own.
if [ ! -f "$deps/bullet/lib/libBulletDynamics.a" ]; then
  srclist=/etc/apt/sources.list.d/vortrel-deb-src.sources
  if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
    python3 "$top/tools/web/debsrc.py" | $sudo tee "$srclist" >/dev/null
    $sudo apt-get update
  fi
  mkdir -p "$deps/src"
  # dpkg-source applies Debian's patches as it unpacks: the same source the native library is.
  ls -d "$deps"/src/bullet-*/ >/dev/null 2>&1 || (cd "$deps/src" && apt-get source bullet >/dev/null)
  src=$(ls -d "$deps"/src/bullet-*/ | head -n1)
  emcmake cmake -S "$src" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/bullet" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DCMAKE_CXX_FLAGS="-ffp-contract=off" >/dev/null
  cmake --build "$deps/bullet-build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$deps/bullet/lib" "$deps/bullet/include/bullet"
  find "$deps/bullet-build" -name 'lib*.a' -exec cp {} "$deps/bullet/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$deps/bullet/include/bullet/" \;)
fi

# Header-only libraries the game uses, from the host's Debian packages.
mkdir -p "$deps/include"
for d in nlohmann stb; do
  [ -d "$deps/include/$d" ] || cp -r "/usr/include/$d" "$deps/include/$d"
done

# Eight sources to a unit, as the checked native presets: the wasm build has no precompiled headers.
emcmake cmake -S "$top" -B "$top/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVORTREL_TESTS=OFF -DVORTREL_BENCH=OFF -DVORTREL_WEB_DEPS="$deps" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$top/build/web" -j "$jobs"
echo "web build: $top/build/web/site/index.html"
