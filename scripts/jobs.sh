# Sourced by the build scripts: sets `jobs`, the number of parallel build and test jobs, from $JOBS
# (a whole number above 0), else from $default_jobs when the script set it, else every core.
jobs=${JOBS:-${default_jobs:-$(nproc)}}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS='${JOBS-}' is not a number of jobs (a whole number above 0)" >&2
    exit 2
fi
