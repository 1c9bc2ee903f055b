#!/usr/bin/env bash
# Builds the release benchmarks and runs every comparison beside its peer in rounds: each round runs
# all of them once in one process, so ours and the peer's figure of a round come from the same minute.
# Prints one table: work, ours, peer (medians over the rounds), ratio (ours / peer in time; below 1 is
# faster), the spread of the ratio over the rounds, and our heap allocations per operation where the
# benchmark counts them.
# Usage: [JOBS=N] bench/compare.sh [rounds]   (at least 5; default 5; JOBS: build jobs, default 6)
# BENCH_FILTER=<regex> runs only the benchmarks it matches (rows without them say "not run").
# BENCH_KEEP=DIR keeps each round's whole output there (roundN.json), every benchmark's figures and
# counters, not only the table's rows.
set -euo pipefail

rounds=${1:-5}
if [ "$rounds" -lt 5 ]; then
    rounds=5
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
default_jobs=6
source scripts/jobs.sh

# The peers: pugixml, spdlog and libsigc++ from Debian (tail and tac come with coreutils).
scripts/install-deps.sh libpugixml-dev libspdlog-dev libsigc++-3.0-dev coreutils >&2

cmake --preset release >&2
cmake --build --preset release --target lugaw-bench -j "$jobs" >&2
bench="$root/build/release/bench/lugaw-bench"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((r = 1; r <= rounds; r++)); do
    echo "round $r of $rounds" >&2
    # From another folder: the benchmarks find their data themselves.
    (cd "$out" && "$bench" --benchmark_filter="${BENCH_FILTER:-.}" --benchmark_format=json \
        --benchmark_out="$out/round$r.json" --benchmark_out_format=json >/dev/null)
    if [ -n "${BENCH_KEEP:-}" ]; then
        mkdir -p "$BENCH_KEEP"
        cp "$out/round$r.json" "$BENCH_KEEP/"
    fi
done

python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys

folder, rounds = sys.argv[1], int(sys.argv[2])
UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

runs = []
allocations = {}
for r in range(1, rounds + 1):
    with open(f"{folder}/round{r}.json") as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        times[b["name"]] = b["real_time"] * UNITS[b["time_unit"]]
        for key, value in b.items():
            if key.startswith("allocs_per_"):
                allocations.setdefault(b["name"], []).append(value)
    runs.append(times)

def find(times, prefix):
    for name, t in times.items():
        if name == prefix or name.startswith(prefix + "/"):
            return t
    return None

# work, our benchmark, the peer's benchmark (None: a figure of ours alone, rechecked)
ROWS = [
    ("Signal.Dispatch, 1 listener", "BM_SignalDispatch/1", "BM_PlainDelegateLoop/1"),
    ("Signal.Dispatch, 4 listeners", "BM_SignalDispatch/4", "BM_PlainDelegateLoop/4"),
    ("Signal.Dispatch, 16 listeners", "BM_SignalDispatch/16", "BM_PlainDelegateLoop/16"),
    ("one named parameter, 1 listener, vs libsigc++ int", "BM_SignalDispatchOneParameter/1", "BM_SigcDispatchInt/1"),
    ("one named parameter, 4 listeners, vs libsigc++ int", "BM_SignalDispatchOneParameter/4", "BM_SigcDispatchInt/4"),
    ("one named parameter, 16 listeners, vs libsigc++ int", "BM_SignalDispatchOneParameter/16",
     "BM_SigcDispatchInt/16"),
    ("two named parameters, 1 listener, vs libsigc++ int", "BM_SignalDispatchWithParameters/1",
     "BM_SigcDispatchInt/1"),
    ("two named parameters, 4 listeners, vs libsigc++ int", "BM_SignalDispatchWithParameters/4",
     "BM_SigcDispatchInt/4"),
    ("two named parameters, 16 listeners, vs libsigc++ int", "BM_SignalDispatchWithParameters/16",
     "BM_SigcDispatchInt/16"),
    ("Fsm.Update vs hand-written", "BM_FsmUpdate/0", "BM_FsmUpdate_HandWrittenPeer"),
    ("MoveAction frame vs hand-written", "BM_MoveActionFrame", "BM_MoveActionFrame_HandWrittenPeer"),
    ("pooled hand-out and return vs make and destroy", "BM_SwarmPooledHandOutAndReturn",
     "BM_SwarmMakeAndDestroyFromTemplate"),
    ("hand-out and return among 100,000 vs among 10", "BM_SwarmHandOutAndReturnAmong/100000",
     "BM_SwarmHandOutAndReturnAmong/10"),
    ("return 100,000 items newest first vs oldest first", "BM_SwarmReturnAll/100000/1",
     "BM_SwarmReturnAll/100000/0"),
    ("re-parent among 100,000 children vs among 10", "BM_TransformReparentAmong/100000",
     "BM_TransformReparentAmong/10"),
    ("XML parse, 10 MB game variables, vs pugixml default", "BM_XmlParse_SimpleXmlReader", "BM_XmlParse_Pugixml"),
    ("XML parse and free, 10 MB game variables, vs pugixml", "BM_XmlParseAndFree_SimpleXmlReader",
     "BM_XmlParseAndFree_Pugixml"),
    ("XML parse, 10 MB load profiles, vs pugixml default", "BM_XmlParseLoadProfilesShape_SimpleXmlReader",
     "BM_XmlParseLoadProfilesShape_Pugixml"),
    ("XML parse and free, 10 MB load profiles, vs pugixml", "BM_XmlParseAndFreeLoadProfilesShape_SimpleXmlReader",
     "BM_XmlParseAndFreeLoadProfilesShape_Pugixml"),
    ("XML parse and free, LoadProfiles.xml, vs pugixml", "BM_XmlParseAndFreeLoadProfilesFile_SimpleXmlReader",
     "BM_XmlParseAndFreeLoadProfilesFile_Pugixml"),
    ("last 2000 lines, warm, vs tail -n 2000", "BM_LastLines_ReverseLineReader", "BM_LastLines_Tail"),
    ("last 2000 lines, warm, vs forward getline", "BM_LastLines_ReverseLineReader", "BM_LastLines_ForwardGetline"),
    ("last 2000 lines, cold, mapped vs tail -n 2000", "BM_LastLinesCold/2", "BM_LastLinesCold/0"),
    ("last 2000 lines, cold, stream vs tail -n 2000", "BM_LastLinesCold/1", "BM_LastLinesCold/0"),
    ("whole log backwards (mapped) vs tac", "BM_ReverseWhole_ReverseLineReader", "BM_ReverseWhole_Tac"),
    ("one Log call, 1 thread, vs spdlog sync", "BM_LoggerCall_Lugaw/real_time/threads:1",
     "BM_LoggerCall_SpdlogSync/real_time/threads:1"),
    ("one Log call, 1 thread, vs fprintf + mutex", "BM_LoggerCall_Lugaw/real_time/threads:1",
     "BM_LoggerCall_FprintfMutex/real_time/threads:1"),
    ("one Log call, 4 threads, vs spdlog sync", "BM_LoggerCall_Lugaw/real_time/threads:4",
     "BM_LoggerCall_SpdlogSync/real_time/threads:4"),
    ("one Log call, 4 threads, vs fprintf + mutex", "BM_LoggerCall_Lugaw/real_time/threads:4",
     "BM_LoggerCall_FprintfMutex/real_time/threads:4"),
    ("one Log call, 16 threads, vs spdlog sync", "BM_LoggerCall_Lugaw/real_time/threads:16",
     "BM_LoggerCall_SpdlogSync/real_time/threads:16"),
    ("one Log call, 16 threads, vs fprintf + mutex", "BM_LoggerCall_Lugaw/real_time/threads:16",
     "BM_LoggerCall_FprintfMutex/real_time/threads:16"),
    ("messages to the file, 1 thread, vs spdlog sync", "BM_LoggerToDisk_Lugaw/1", "BM_LoggerToDisk_SpdlogSync/1"),
    ("messages to the file, 1 thread, vs fprintf + mutex", "BM_LoggerToDisk_Lugaw/1",
     "BM_LoggerToDisk_FprintfMutex/1"),
    ("messages to the file, 4 threads, vs spdlog sync", "BM_LoggerToDisk_Lugaw/4", "BM_LoggerToDisk_SpdlogSync/4"),
    ("messages to the file, 4 threads, vs fprintf + mutex", "BM_LoggerToDisk_Lugaw/4",
     "BM_LoggerToDisk_FprintfMutex/4"),
    ("messages to the file, 16 threads, vs spdlog sync", "BM_LoggerToDisk_Lugaw/16", "BM_LoggerToDisk_SpdlogSync/16"),
    ("messages to the file, 16 threads, vs fprintf + mutex", "BM_LoggerToDisk_Lugaw/16",
     "BM_LoggerToDisk_FprintfMutex/16"),
    ("whole porridge play, headless", "BM_PorridgeFullPlay", None),
    ("steady porridge frame", "BM_PorridgeSteadyFrame/0", None),
    ("steady porridge frame, sound mixed as for a device", "BM_PorridgeSteadyFrame/2", None),
    ("software-rendered game frame vs empty frame", "BM_RenderGameFrame", "BM_RenderEmptyFrame"),
    ("voter placement frame", "BM_VoterPlacementFrame", None),
]

def allocs(prefix):
    for name, values in allocations.items():
        if name == prefix or name.startswith(prefix + "/"):
            return f"{max(values):.3g}"
    return "-"

def show(ns):
    if ns is None:
        return "-"
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"

print(f"{'work':<52} {'ours':>10} {'peer':>10} {'ratio':>7}  {'spread of ratio':<15} our allocations per op (most in any round)")
for work, ours_name, peer_name in ROWS:
    ours = [t for t in (find(run, ours_name) for run in runs) if t is not None]
    if not ours:
        print(f"{work:<52} {'(not run)':>10}")
        continue
    if peer_name is None:
        print(f"{work:<52} {show(statistics.median(ours)):>10} {'-':>10} {'-':>7}  {'-':<15} {allocs(ours_name)}"
              f"   (ours {show(min(ours))} - {show(max(ours))})")
        continue
    pairs = [(find(run, ours_name), find(run, peer_name)) for run in runs]
    pairs = [(o, p) for o, p in pairs if o is not None and p is not None and p > 0]
    if not pairs:
        print(f"{work:<52} {show(statistics.median(ours)):>10} {'(no peer)':>10}")
        continue
    ratios = [o / p for o, p in pairs]
    print(f"{work:<52} {show(statistics.median(o for o, _ in pairs)):>10} "
          f"{show(statistics.median(p for _, p in pairs)):>10} {statistics.median(ratios):>7.2f}  "
          f"{min(ratios):.2f} - {max(ratios):.2f}".ljust(15) + f" {allocs(ours_name)}")
PY
