#!/usr/bin/env bash
# Builds the games for the browser into build/web (lugaw.js, lugaw.wasm, lugaw.data and index.html).
# The first run also builds SDL and its libraries for the browser (scripts/web-deps.sh, cached).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh emscripten fonts-dejavu-core dpkg-dev
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix=$(bash scripts/web-deps.sh | tail -1)
# Only our prefix is searched for packages: the host's SDL must never be picked.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
emcmake cmake --preset web "-DLUGAW_WEB_PREFIX=$prefix" >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
