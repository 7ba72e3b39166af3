#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a display exists;
# otherwise the autoplay bot plays all twelve levels headless, in a scratch data folder so the
# player's saved progress is left alone. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sawfly
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/default/sawfly "$@"
else
  exec build/default/sawfly --headless --autoplay --levels 1-12 --seed 7 \
    --data-dir build/default/autoplay-data "$@"
fi
