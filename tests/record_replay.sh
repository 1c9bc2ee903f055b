#!/bin/sh
# A play in the window under a virtual display, with real X input (xdotool), recorded with --record, then
# played back headless: the replay must reach the digest the recording ended on.
# Usage: record_replay.sh LUGAW FOLDER. Exits 77 (skipped) without xvfb-run or xdotool.
set -eu
lugaw=$1
work=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "record_replay.sh: needs xvfb-run and xdotool (bash scripts/install-deps.sh xdotool)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/play" "$work/replay"
export SDL_AUDIODRIVER=dummy
# The window's system libraries (D-Bus under the virtual display) keep a few allocations to the end,
# which a sanitizer build would report as leaks of ours; the recorder's own code is checked for leaks by
# the headless tests (RecordReplayTest) and the replay below.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a -s "-screen 0 1920x1080x24" sh -c '
    set -eu
    "$1" --record "$2/play.txt" --save-dir "$2/play" --window 540x960 --seed 3 2>"$2/play.log" &
    pid=$!
    window=""
    for i in $(seq 100); do
        window=$(xdotool search --pid "$pid" --name Lugaw 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the window did not open"; kill "$pid"; exit 1; }
    sleep 1.5
    click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$3"; }
    click 270 420 1.5   # the porridge card
    click 270 480 0.6   # its first-play hint
    click 270 645 5     # Start, then the countdown
    click 75 740 0.4    # a bowl, lugaw and kalamansi
    click 205 740 0.4
    click 270 865 0.4
    # The bowl dragged to the counter.
    xdotool mousemove --window "$window" 230 605 mousedown 1; sleep 0.2
    xdotool mousemove --window "$window" 240 520; sleep 0.2
    xdotool mousemove --window "$window" 235 460 mouseup 1; sleep 0.5
    xdotool key m; sleep 0.3
    xdotool key Escape; sleep 0.5   # the pause menu
    xdotool key Escape; sleep 0.5   # and back to the play
    click 465 740 0.6
    kill -TERM "$pid"
    wait "$pid"
' sh "$lugaw" "$work"
grep -q '^digest [0-9a-f]\{16\}$' "$work/play.txt" || { echo "no digest in the recording:"; cat "$work/play.txt"; exit 1; }
grep -q '^press ' "$work/play.txt" && grep -q '^key M$' "$work/play.txt" || {
    echo "the recording lacks the play's input:"; cat "$work/play.txt"; exit 1; }
"$lugaw" --script "$work/play.txt" --seed 3 --save-dir "$work/replay"
echo "the recorded play ($(grep -c '' "$work/play.txt") lines) replays to its digest"
