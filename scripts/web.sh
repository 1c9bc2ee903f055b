#!/usr/bin/env bash
# Builds the games for the browser and serves them on 127.0.0.1, printing the address to open.
# Usage: scripts/web.sh [port]   (default 8080; LUGAW_WEB_CACHE sets where the built libraries are kept)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-build.sh
exec python3 web/serve.py build/web/App --port "${1:-8080}"
