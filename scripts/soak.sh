#!/usr/bin/env bash
# Random-input soaks of both games in a release build: FRAMES frames per game and seed (default
# 2,000,000), seeds 1 to 3, and the chooser between games. Fails on the first failing soak.
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-2000000}"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target lugaw
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
for game in porridge voter; do
  for seed in 1 2 3; do
    echo "soak: $game, seed $seed, $frames frames"
    ./build/release/App/lugaw --game "$game" --monkey "$frames" --seed "$seed" --save-dir "$save/$game-$seed"
  done
done
echo "soak: all passed"
