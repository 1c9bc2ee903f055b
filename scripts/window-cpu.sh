#!/usr/bin/env bash
# The windowed game's share of one core under Xvfb (a machine without a GPU): on the chooser, on each
# game's title screen and in each game's play (Start clicked, the countdown over, then a tap a second),
# its user and system time from /proc/PID/stat over the wall time. Both games count as played in the
# save folder, so that no first-play hint stands over a title and Start starts the play.
# Usage: scripts/window-cpu.sh [SECONDS]; LUGAW=PATH measures another build of the game, WARMUP=S
# waits S seconds (default 4) before measuring so that start-up (art, sound) is not counted.
# SHOTS=DIR keeps a screenshot (F12) of the end of each measurement there, to see what was measured.
# The environment reaches the game: SDL_RENDER_DRIVER=opengl, say, measures that renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-6}"
warmup="${WARMUP:-4}"
# Window units of the 540x960 window; the games' Start buttons.
porridge_start="270 645"
voter_start="270 607"

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    bash scripts/install-deps.sh xdotool >/dev/null
    lugaw="${LUGAW:-}"
    if [ -z "$lugaw" ]; then
        cmake --preset release >/dev/null
        cmake --build --preset release --target lugaw -j6 >/dev/null
        lugaw="$(pwd)/build/release/App/lugaw"
    fi
    LUGAW="$lugaw" INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi

save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
printf 'LugawPlayed 1\nPorridge\nVoter\n' >"$save/Played.txt"
# From the Start click to the end of the countdown ("3", "2", "1", "Go!").
countdown=5
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ticks=$(getconf CLK_TCK)

click() { # window, x, y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# CPU ticks (user + system) of a process: fields 14 and 15, counted after the name in brackets.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

measure() { # label, start button ("" for none), game arguments...
    local label="$1" start="$2"
    shift 2
    "$LUGAW" --save-dir "$save" --window 540x960 "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$warmup"
    local window
    window=$(xdotool search --pid "$pid" --name Lugaw | head -1)
    if ! kill -0 "$pid" 2>/dev/null || [ -z "$window" ]; then
        echo "$label: the game's window did not stay open" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    if [ -n "$start" ]; then
        # shellcheck disable=SC2086
        click "$window" $start
        sleep "$countdown"
    fi
    local t0 c0 t1 c1 i
    t0=$(date +%s.%N)
    c0=$(cpu_ticks "$pid")
    for ((i = 0; i < seconds; ++i)); do
        if [ -n "$start" ]; then
            # A tap somewhere in the play each second: on the stall's sources, or on voters.
            click "$window" $((100 + (i * 130) % 360)) $((700 + (i * 70) % 180))
        fi
        sleep 1
    done
    c1=$(cpu_ticks "$pid")
    t1=$(date +%s.%N)
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        rm -f "$save"/screenshot-*.png
        xdotool mousemove --window "$window" 270 20 key F12
        sleep 1
        local shot
        shot=$(find "$save" -maxdepth 1 -name 'screenshot-*.png' | head -1)
        if [ -n "$shot" ]; then
            cp "$shot" "$SHOTS/${label// /-}.png"
        fi
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%-16s %5.1f%% of a core\n' "$label:" "$(echo "100 * ($c1 - $c0) / $ticks / ($t1 - $t0)" | bc -l)"
}

measure "chooser" ""
measure "porridge title" "" --game porridge
measure "porridge play" "$porridge_start" --game porridge
measure "voter title" "" --game voter
measure "voter play" "$voter_start" --game voter
