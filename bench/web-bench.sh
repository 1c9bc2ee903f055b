#!/usr/bin/env bash
# Measures the browser build: the sizes of what the page downloads, the time from loading the page to
# the game's first frame and the frame time while a game plays, in headless Chromium.
# Usage: bench/web-bench.sh [runs]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh chromium
site=$(bash scripts/web-build.sh 2>/dev/null | tail -1)
python3 web/browser_test.py "$site" --bench --runs "${1:-5}"
