#!/bin/sh
# Records again the replay that the test suite plays back (tests/data/replays/level-01-autoplay.json):
# the autoplay bot on shipped level 1 with seed 7, its end's state hash inside the file. Run it after
# a change of the shipped content or of kGameRulesVersion (src/content/game/GameBuild.h) and commit
# the file; the test plays it once more here to show that it repeats.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SAWFLY_BUILD_DIR:-$root/build/default}
file=$root/tests/data/replays/level-01-autoplay.json
cd "$root"
[ -d "$build" ] || cmake --preset default
cmake --build "$build" --target sawfly
mkdir -p "$(dirname "$file")"
"$build/sawfly" --headless --autoplay --levels 1-1 --seed 7 --record "$file" 2>/dev/null | grep '^record:'
"$build/sawfly" --headless --replay "$file" 2>/dev/null | grep '^replay:'
