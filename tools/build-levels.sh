#!/usr/bin/env bash
# Rebuilds every scene file under resources/Levels/ from the generators in tools/levels/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/levels"
for gen in make_*.py; do python3 "$gen" >/dev/null; done
