#!/usr/bin/env bash
# Draws the page's icons with the game's own art: the close-up of the drone, its saw and a jelly,
# rendered offscreen by the desktop build. Usage: web/make-icons.sh (after scripts/play.sh or
# cmake --build --preset default); writes web/icons/*.png, which are kept in the repository.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=build/default/sawfly
[[ -x "$game" ]] || { echo "make-icons: build the default preset first" >&2; exit 1; }
mkdir -p web/icons
for size in 192 512; do
  "$game" --demo gallery_closeup --headless --screenshot "web/icons/icon-$size.png" --at 2 \
    --size "${size}x${size}" >/dev/null
done
# The same picture serves as the maskable icon: a launcher's mask crops its edges.
cp web/icons/icon-512.png web/icons/icon-maskable-512.png
