#!/usr/bin/env bash
# Makes the README's pictures again (docs/*.png): plays the scripts under docs/shots/ headless, each on
# a new save folder so that the first-play hints show. JOBS=N builds with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target lugaw
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
for shot in chooser porridge voter; do
  case "$shot" in
    chooser) game_args=() ;;
    *) game_args=(--game "$shot") ;;
  esac
  ./build/release/App/lugaw "${game_args[@]}" --seed 1 --script "docs/shots/$shot.txt" --save-dir "$save/$shot"
done
echo "Pictures written to docs/"
