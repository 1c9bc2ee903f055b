#!/usr/bin/env bash
# Builds the game and starts it. Arguments are passed on to the game. JOBS=N builds with N jobs
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target lugaw
exec ./build/release/App/lugaw "$@"
