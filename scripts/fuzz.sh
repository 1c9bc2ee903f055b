#!/usr/bin/env bash
# Builds the fuzz entry points (the fuzz preset: clang, libFuzzer, ASan, UBSan) and runs each for
# SECONDS (default 60) on its seed corpus under fuzz/corpus/ with its dictionary under fuzz/dict/.
# New inputs go to build/fuzz/corpus/, never into the repository; a finding is kept under
# build/fuzz/findings/ and fails the run.
# Usage: [JOBS=N] scripts/fuzz.sh [SECONDS]  (JOBS: build jobs, default every core)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

seconds=${1:-60}
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

declare -A dictionaries=(
    [XmlReadFuzz]=xml [GameVariablesFuzz]=xml [LoadProfileFuzz]=xml
    [ReverseLineReaderFuzz]=lines [ScriptParserFuzz]=script
)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The entry points run in a scratch folder of their own: nothing they write reaches the user's folders.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp" "$scratch/save" "$scratch/home"
sandbox=(env "TMPDIR=$scratch/tmp" "LUGAW_PERSISTENT_DIR=$scratch/save" "HOME=$scratch/home"
    "XDG_DATA_HOME=$scratch/home/.local/share")
failed=()
for fuzzer in XmlReadFuzz GameVariablesFuzz LoadProfileFuzz ReverseLineReaderFuzz ScriptParserFuzz; do
    corpus=build/fuzz/corpus/$fuzzer
    findings=build/fuzz/findings
    mkdir -p "$corpus" "$findings"
    echo "== $fuzzer: $seconds s"
    if ! "${sandbox[@]}" build/fuzz/fuzz/$fuzzer "$corpus" "fuzz/corpus/$fuzzer" -dict="fuzz/dict/${dictionaries[$fuzzer]}.dict" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/$fuzzer-" -print_final_stats=1 > "build/fuzz/$fuzzer.log" 2>&1; then
        tail -40 "build/fuzz/$fuzzer.log"
        failed+=("$fuzzer")
    else
        grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "build/fuzz/$fuzzer.log" | tail -1 || true
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]} (inputs under build/fuzz/findings/)"
    exit 1
fi
echo "fuzz: no findings"
