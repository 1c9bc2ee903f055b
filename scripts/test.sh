#!/usr/bin/env bash
# Checks the formatting of the tracked sources, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, builds with ThreadSanitizer and runs the tests that
# start threads again, compiles the benchmarks in the release build (they are not run here), then runs
# each fuzz entry point for about 20 seconds (a finding fails the run). Each step runs whatever the one
# before found, and a summary of them all ends the output; the exit code is 1 if any of them failed.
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

# A source that differs from .clang-format fails the run; `clang-format -i <file>` fixes it.
if git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror; then
    summary+=("format (clang-format)          every source as .clang-format says")
else
    summary+=("format (clang-format)          sources differ (see above; clang-format -i FILE)")
    failed=1
fi

cmake --preset asan
cmake --build --preset asan -j "$jobs"
run_tests asan "every test"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
run_tests tsan "threaded tests"
cmake --preset release
if cmake --build --preset release -j "$jobs" --target lugaw-bench; then
    summary+=("bench  (release build)         the benchmarks compile")
else
    summary+=("bench  (release build)         the benchmarks do not compile (see above)")
    failed=1
fi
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
