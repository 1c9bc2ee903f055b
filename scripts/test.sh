#!/usr/bin/env bash
# The full run (the README's test command and CI's): checks the formatting of the tracked sources, builds
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, builds with ThreadSanitizer
# and runs the tests that start threads again, compiles the benchmarks in the release build (they are not
# run here), plays both games in the browser build in headless Chromium, then runs each fuzz entry point
# for about 20 seconds (a finding fails the run).
#
# --quick: a debug build without sanitizers and every test but the long soaks (label soak).
#
# Each step runs whatever the one before found (a build that fails is a failed step, and the tests that
# need it are skipped), and a summary of them all ends the output, with the tests' total as its last
# line; the exit code is 1 if any step failed. JOBS=N builds and tests with N jobs (default: every core).
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

quick=0
case "${1-}" in
"") ;;
--quick) quick=1 ;;
*)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac

# xdotool: the recorded windowed play (Play.record.*) clicks with real X input.
if ! bash scripts/install-deps.sh xdotool; then
    echo "Could not install the Debian packages the build needs (see above)." >&2
    exit 1
fi
mkdir -p build
summary=()
failed=0
passed_total=0
failed_total=0

# Where the time goes: `phase NAME` ends the phase before it and starts NAME.
times=()
phase_name=""
phase_start=$SECONDS
phase() {
    if [ -n "$phase_name" ]; then
        times+=("$(printf '%-16s %4d s' "$phase_name" $((SECONDS - phase_start)))")
    fi
    phase_name=$1
    phase_start=$SECONDS
}

# Records a step's outcome: name, what it checks, and the line for the summary.
record() {
    summary+=("$(printf '%-6s %-22s %s' "$1" "($2)" "$3")")
}

# Configures and builds one preset (optionally only some targets); a failure is a failed step.
build() {
    local preset=$1 what=$2
    shift 2
    phase "$preset build"
    if cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" "$@"; then
        return 0
    fi
    record "$preset" "$what" "the build failed (see above)"
    failed=1
    return 1
}

# Runs one preset's tests, keeping ctest's output in build/<preset>-tests.log for the summary.
run_tests() {
    local preset=$1 what=$2 log="build/$1-tests.log" status=0
    phase "$preset tests"
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=$?
    local line
    line=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1 || true)
    if [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        local bad=${BASH_REMATCH[1]} all=${BASH_REMATCH[2]}
        passed_total=$((passed_total + all - bad))
        failed_total=$((failed_total + bad))
        record "$preset" "$what" "$(printf '%5d passed, %d failed' $((all - bad)) "$bad")"
        while read -r t; do
            summary+=("       failed: $t")
        done < <(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || true)
    else
        record "$preset" "$what" "did not finish (exit $status; see $log)"
    fi
    if [ "$status" -ne 0 ]; then
        failed=1
    fi
}

# A source that differs from .clang-format fails the run; `clang-format -i <file>` fixes it.
phase format
if git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror; then
    record format "clang-format" "every source as .clang-format says"
else
    record format "clang-format" "sources differ (see above; clang-format -i FILE)"
    failed=1
fi

if [ "$quick" -eq 1 ]; then
    if build dev "debug build"; then
        run_tests dev "all but the soaks"
    fi
else
    if build asan "every test"; then
        run_tests asan "every test"
    fi
    if build tsan "threaded tests"; then
        run_tests tsan "threaded tests"
    fi
    if build release "release build" --target lugaw-bench; then
        record bench "release build" "the benchmarks compile"
    fi
    # The games built for the browser, played in headless Chromium.
    phase web
    if bash scripts/web-test.sh; then
        record web "headless Chromium" "both games play in the browser"
    else
        record web "headless Chromium" "failed (see above)"
        failed=1
    fi
    phase fuzz
    if bash scripts/fuzz.sh 20; then
        record fuzz "20 s each" "no findings"
    else
        record fuzz "20 s each" "findings or a failure (see above)"
        failed=1
    fi
fi

phase ""
echo
echo "== Time (wall)"
printf '%s\n' "${times[@]}"
echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
    echo "FAILED"
else
    echo "All passed."
fi
echo "Tests: $passed_total passed, $failed_total failed"
exit "$failed"
