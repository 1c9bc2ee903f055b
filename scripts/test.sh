#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then builds with
# ThreadSanitizer and runs the tests that start threads again, then runs each fuzz entry point for about
# 20 seconds (a finding fails the run). Both test runs and the fuzzing run whatever the one before
# found, and a summary of all three ends the output; the exit code is 1 if any of them failed.
# JOBS=N builds and tests with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

bash scripts/install-deps.sh
mkdir -p build
summary=()
failed=0

# Runs one preset's tests, keeping ctest's output in build/<preset>-tests.log for the summary.
run_tests() {
    local preset=$1 what=$2 log="build/$1-tests.log" status=0
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=$?
    local line
    line=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1 || true)
    if [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        local bad=${BASH_REMATCH[1]} all=${BASH_REMATCH[2]}
        summary+=("$(printf '%-6s %-22s %5d passed, %d failed' "$preset" "($what)" $((all - bad)) "$bad")")
        while read -r t; do
            summary+=("       failed: $t")
        done < <(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || true)
    else
        summary+=("$(printf '%-6s %-22s did not finish (exit %d; see %s)' "$preset" "($what)" "$status" "$log")")
    fi
    if [ "$status" -ne 0 ]; then
        failed=1
    fi
}

cmake --preset asan
cmake --build --preset asan -j "$jobs"
run_tests asan "every test"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
run_tests tsan "threaded tests"
if bash scripts/fuzz.sh 20; then
    summary+=("fuzz   (20 s each)            no findings")
else
    summary+=("fuzz   (20 s each)            findings or a failure (see above)")
    failed=1
fi

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
    echo "FAILED"
    exit 1
fi
echo "All passed."
