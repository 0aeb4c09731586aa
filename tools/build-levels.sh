#!/usr/bin/env bash
# Rebuilds every scene file under resources/Levels/ (levels, world backgrounds,
# world start scenes, menu screens) and the test levels under tests/data/gameplay/
# from the generators in tools/levels/ and tools/menus/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
(cd levels && for gen in make_*.py; do python3 "$gen" >/dev/null; done)
(cd menus && python3 make_menus.py >/dev/null)
echo "scenes rebuilt"
