#pragma once

#include <string>

namespace sawfly {

// How the game's code plays, as a number: raise it in the commit whenever a change to code (the
// game's or the engine's) makes a run go differently from the same input, then re-record the
// stored test replay (scripts/record-test-replay.sh). The replay test failing on a change that
// touched no content is the sign that it is due.
inline constexpr int kGameRulesVersion = 1;

// This build's id (sf::BuildIdOf): the rules version and a hash of the shipped content the game
// loads (the build list, its scenes and the templates they clone). Replays of another id are
// refused.
std::string GameBuildId();

}  // namespace sawfly
