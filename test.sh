#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a normal build
# and in an AddressSanitizer + UndefinedBehaviorSanitizer build that stops on the
# first error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"

echo "== normal build"
# Line tables (-g1) are all a failing test's stack trace needs, and cost a
# third less compile time than full debug info.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALT_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALT_SANITIZE=ON -DHALT_BUILD_BENCH=OFF -DHALT_WERROR=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "== all tests passed"
