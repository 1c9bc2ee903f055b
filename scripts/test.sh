#!/usr/bin/env bash
# Checks the formatting of the tracked sources, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, builds with ThreadSanitizer and runs the tests that
# start threads again, and compiles the benchmarks in the release build (they are not run here).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

# A source that differs from .clang-format fails the run; `clang-format -i <file>` fixes it.
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
cmake --preset release
cmake --build --preset release -j "$jobs" --target lugaw-bench
