#!/usr/bin/env bash
# Builds the games for the browser and plays both in headless Chromium (web/browser_test.py).
# The libraries built for the browser are cached outside the checkout (LUGAW_WEB_CACHE, default
# ~/.cache/lugaw-web) and the compiles go through ccache, so only the first run is slow.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh chromium
site=$(bash scripts/web-build.sh | tail -1)
python3 web/browser_test.py "$site"
