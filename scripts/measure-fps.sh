#!/usr/bin/env bash
# Frames per second of the windowed game under Xvfb with SDL's software renderer, at a 1920x1080
# window and full screen on a 1920x1080 display. Usage: scripts/measure-fps.sh [SECONDS] [porridge|voter]
# The start-up (art, sound) is taken out by timing a short run and a long one and using the difference.
# A new save folder shows the game's first-play hint over its title; PLAYED=1 measures the title alone.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
game="${2:-porridge}"
if [ ! -x build/release/App/lugaw ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target lugaw -j6 >/dev/null
fi
lugaw="$(pwd)/build/release/App/lugaw"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
if [ "${PLAYED:-}" = 1 ]; then
    lugaw_game="$(tr '[:lower:]' '[:upper:]' <<<"${game:0:1}")${game:1}"
    printf "LugawPlayed 1\n%s\n" "$lugaw_game" >"$save/Played.txt"
fi
frames=$((seconds * 60))

run() { # frames, extra arguments...
    local n="$1"
    shift
    local start end
    start=$(date +%s.%N)
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
        "$lugaw" --game "$game" --save-dir "$save" --frames "$n" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

for mode in "--window 1920x1080" "--fullscreen"; do
    # shellcheck disable=SC2086
    short=$(run 60 $mode)
    # shellcheck disable=SC2086
    long=$(run $((60 + frames)) $mode)
    fps=$(echo "$frames / ($long - $short)" | bc -l)
    printf '%s, %s: %d frames in %.2f s: %.1f frames per second\n' "$game" "$mode" "$frames" \
        "$(echo "$long - $short" | bc -l)" "$fps"
done
