#!/usr/bin/env bash
# Random-input soaks in a release build: each game, and the chooser (which goes back to it now and
# then and picks games), FRAMES frames each (default 5,000,000), seeds 1 to 3. Stops at the first
# failing soak.
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-5000000}"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target lugaw
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
for start in porridge voter chooser; do
  args=()
  if [ "$start" != chooser ]; then
    args=(--game "$start")
  fi
  for seed in 1 2 3; do
    echo "soak: $start, seed $seed, $frames frames"
    ./build/release/App/lugaw "${args[@]}" --monkey "$frames" --seed "$seed" --save-dir "$save/$start-$seed"
  done
done
echo "soak: all passed"
