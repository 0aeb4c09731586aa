#!/usr/bin/env bash
# Runs libFuzzer on one fuzz target for MINUTES minutes, starting from its
# checked-in corpus (fuzz/corpus/TARGET). New inputs go to build-fuzz/work/TARGET,
# crashes, hangs and out-of-memory inputs to build-fuzz/findings/TARGET; the
# checked-in corpus is never written. Needs clang (CC=clang CXX=clang++).
#   tools/fuzz.sh TARGET MINUTES [extra libFuzzer flags]
# TARGET: settings scene sheet localizer timefile script
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

targets="settings scene sheet localizer timefile script"
if [[ $# -lt 2 ]] || ! [[ " $targets " == *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz.sh TARGET MINUTES [libFuzzer flags]   (TARGET: $targets)" >&2
    exit 2
fi
target="$1"
minutes="$2"
shift 2

cc="${CC:-clang}"
cxx="${CXX:-clang++}"
if ! command -v "$cxx" >/dev/null 2>&1 || ! "$cxx" --version 2>/dev/null | grep -qi clang; then
    echo "tools/fuzz.sh: libFuzzer needs clang, and '$cxx' is not clang or is not installed." >&2
    echo "  On Debian: sudo apt-get install clang   (then run again, or set CXX=clang++-NN)" >&2
    exit 1
fi

build=build-fuzz
# One configure and build at a time (several fuzz runs may start together).
exec 9>"$build.lock"
flock 9
CC="$cc" CXX="$cxx" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALT_FUZZ=ON \
    -DHALT_BUILD_TESTS=OFF -DHALT_BUILD_BENCH=OFF -DHALT_PCH=OFF >/dev/null
cmake --build "$build" -j "${HALT_FUZZ_JOBS:-2}" --target "fuzz_$target"
flock -u 9

work="$build/work/$target"
findings="$build/findings/$target"
mkdir -p "$work" "$findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
echo "== fuzzing $target for $minutes min (work: $work, findings: $findings)"
# The work folder comes first: libFuzzer writes new inputs only to the first folder.
exec "$build/fuzz_$target" "$work" "fuzz/corpus/$target" \
    -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@"
