#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window where a display exists,
# otherwise headless (autoplay). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target sawfly
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/default/sawfly "$@"
else
  exec build/default/sawfly --headless "$@"
fi
