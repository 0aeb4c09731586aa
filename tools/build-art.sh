#!/usr/bin/env bash
# Rebuilds all art under resources/:
#  1. every tools/art/make_*.py generator draws its SVG sources (art/Images/**)
#     and its sheet frames (art/build/frames/<Sheet>/, rasterised at 1x and 2x);
#  2. every image under resources/Images/ is rasterised from its SVG source under
#     art/Images/: the plain size, and the "@2x" and "-hd" variants at twice the size;
#  3. tools/art/pack_sheets.py packs the sheet frames into resources/Images/<Sheet>.png
#     (with @2x and -hd) and the sprite sheet documents resources/Levels/*.pshs.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3 with Pillow
# (python3-pil). Ends with tools/art/check_art.py, which checks the sprites,
# frames and notifications the game relies on. `tools/build-art.sh --check`
# only checks, from the frames drawn last time, without rebuilding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The Python that has Pillow: $PYTHON, else python3, else Debian's own.
py="${PYTHON:-python3}"
if ! "$py" -c "import PIL" 2>/dev/null; then
  if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import PIL" 2>/dev/null; then py=/usr/bin/python3
  else echo "build-art: needs Pillow (apt-get install python3-pil)" >&2; exit 1; fi
fi

if [ "${1:-}" = "--check" ]; then
  "$py" tools/art/pack_sheets.py --check
  "$py" tools/art/check_art.py
  exit 0
fi

for gen in tools/art/make_*.py; do "$py" "$gen"; done
find art/Images -name '*.svg' | sort | while read -r svg; do
  rel="${svg#art/Images/}"
  base="resources/Images/${rel%.svg}"
  mkdir -p "$(dirname "$base")"
  rsvg-convert -z 1 "$svg" -o "$base.png"
  rsvg-convert -z 2 "$svg" -o "$base@2x.png"
  cp "$base@2x.png" "$base-hd.png"
done
"$py" tools/art/pack_sheets.py
"$py" tools/art/check_art.py
echo "art rebuilt"
