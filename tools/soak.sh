#!/usr/bin/env bash
# Plays seeded random input on every level under the sanitizer build for
# MINUTES minutes (see tools/soak.py). Builds build-asan first when needed.
#   tools/soak.sh MINUTES [--seed N] [--work DIR]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [[ $# -lt 1 ]] || ! [[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "usage: tools/soak.sh MINUTES [--seed N] [--work DIR]" >&2
    exit 2
fi
if [[ ! -f build-asan/CMakeCache.txt ]]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALT_SANITIZE=ON -DHALT_BUILD_BENCH=OFF \
        -DHALT_WERROR=ON >/dev/null
fi
cmake --build build-asan -j "${HALT_SOAK_JOBS:-3}" --target halt
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
exec python3 tools/soak.py build-asan/halt "$@"
