#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs each for a while.
#
#   tools/run-fuzz.sh [target ...]        default: every fuzz_* target
#
# Environment:
#   FUZZ_SECONDS  run time of each target (default 180)
#   FUZZ_JOBS     targets run side by side (default: half the processors)
#   FUZZ_BUILD    build directory (default build-fuzz in the repository)
#
# Corpora grow in $FUZZ_BUILD/corpus/<target>, starting from fuzz/seeds/<target>
# when it exists; a crash leaves its input in
# $FUZZ_BUILD/findings/<target>/ and the log in $FUZZ_BUILD/logs/<target>.log.
# The exit status is 1 when any target found something.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$repo/build-fuzz}"
seconds="${FUZZ_SECONDS:-180}"
jobs="${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}"

command -v clang++ >/dev/null || { echo "clang++ not found (apt-get install -y clang)" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -DZQT_FUZZ=ON -DZQT_GUI=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(cd "$repo/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

mkdir -p "$build/logs"
# The targets hand their inputs to the services as files in here.
shm=/dev/shm; [ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
ZQT_FUZZ_TMP="$(mktemp -d "$shm/zqt-fuzz.XXXXXX")"
export ZQT_FUZZ_TMP
trap 'rm -rf "$ZQT_FUZZ_TMP"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
    local t="$1"
    local corpus="$build/corpus/$t" findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    local start=$SECONDS rc=0
    local seeds=()
    [ -d "$repo/fuzz/seeds/$t" ] && seeds=("$repo/fuzz/seeds/$t")
    "$build/bin/$t" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -max_len=120000 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"$build/logs/$t.log" 2>&1 || rc=$?
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
    if [ "$rc" -eq 0 ]; then
        echo "$t: ran $((SECONDS - start)) s, $runs inputs, no findings"
    else
        echo "$t: FINDING after $((SECONDS - start)) s (exit $rc), see $build/logs/$t.log and $findings/"
    fi
    return "$rc"
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    run_one "$t" & pids+=($!); names+=("$t")
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
done
exit "$status"
