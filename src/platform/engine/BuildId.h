#pragma once

#include <string>
#include <vector>

namespace sf {

// The id of a build's game, which a replay must share with the build that recorded it:
// "r<rulesVersion>-<16 hex digits>", the digits a hash of the asset folder's build list
// (build.json), every scene file it lists and every file in each of `assetFolders` (relative to the
// asset folder, taken in name order), by name and bytes. So the id stays the same across rebuilds
// and commits that leave the shipped content alone, and changes with any scene or template.
// Code carries no hash: `rulesVersion` is the game's number for how its code plays, raised by the
// developer whenever a change to the code (game or engine) makes a run go differently. A file that
// cannot be read counts as missing (the game reports it when it loads it).
std::string BuildIdOf(int rulesVersion, const std::vector<std::string>& assetFolders);

}  // namespace sf
