#!/usr/bin/env bash
# Builds the games for the browser into build/web (lugaw.js, lugaw.wasm, lugaw.data and index.html),
# then the static site, build/web/site (web/make_site.py: the page, the program, icons, web app
# manifest, service worker and precompressed copies), and prints the site's path as its last line.
# The first run also builds SDL and its libraries for the browser (scripts/web-deps.sh, cached); the
# icons are drawn by a desktop build of the game (the release preset's lugaw).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh emscripten fonts-dejavu-core dpkg-dev brotli >&2
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix=$(bash scripts/web-deps.sh | tail -1)
# Only our prefix is searched for packages: the host's SDL must never be picked.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
emcmake cmake --preset web "-DLUGAW_WEB_PREFIX=$prefix" >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}" >&2

# The icons are drawn by the game itself, so a desktop build draws them; the version is the web build's.
(unset PKG_CONFIG_LIBDIR PKG_CONFIG_PATH; cmake --preset release >/dev/null &&
    cmake --build --preset release --target lugaw -j "${JOBS:-$(nproc)}" >&2)
version=$(head -1 build/web/version.txt)
python3 web/make_site.py build/web/App build/release/App/lugaw "$version" "$PWD/build/web/site"
