#!/usr/bin/env bash
# Builds the games for the browser and serves them on 127.0.0.1, printing the address to open.
# Usage: scripts/web.sh [port]   (default 8080; LUGAW_WEB_CACHE sets where the built libraries are kept)
set -euo pipefail
cd "$(dirname "$0")/.."

site=$(bash scripts/web-build.sh | tail -1)
exec python3 web/serve.py "$site" --port "${1:-8080}"
