# Sourced by the build scripts: sets `jobs`, the number of parallel build and test jobs, from $JOBS
# (a whole number above 0), else every core (or the given default).
# Usage: source scripts/jobs.sh [DEFAULT]
jobs=${JOBS:-${1:-$(nproc)}}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS='$JOBS' is not a number of jobs (a whole number above 0)" >&2
    exit 2
fi
