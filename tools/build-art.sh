#!/usr/bin/env bash
# Rebuilds every image under resources/Images/ from its SVG source under art/Images/:
# the plain size, and the "@2x" and "-hd" variants at twice the size.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
for gen in tools/art/make_*.py; do python3 "$gen"; done
find art/Images -name '*.svg' | while read -r svg; do
  rel="${svg#art/Images/}"
  base="resources/Images/${rel%.svg}"
  mkdir -p "$(dirname "$base")"
  rsvg-convert -z 1 "$svg" -o "$base.png"
  rsvg-convert -z 2 "$svg" -o "$base@2x.png"
  cp "$base@2x.png" "$base-hd.png"
done
echo "art rebuilt"
