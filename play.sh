#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop game.
# Extra arguments go to the game (see docs/automation.md), e.g. ./play.sh --store google
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target halt
exec ./build/halt "$@"
