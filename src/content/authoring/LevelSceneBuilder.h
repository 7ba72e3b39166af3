#pragma once

#include <filesystem>
#include <string>

#include "content/authoring/LevelRecipe.h"
#include "core/LevelInfo.h"

namespace sawfly {

// Builds one stored level scene from its recipe by running the layout operations on it: tiles (with
// the recipe's active segments), the waypoint chain, enemies with their paths (scattered by the
// recipe's amount), collectables, then the finish line, the multiplier tubes, the rig with its saw
// and camera, the moving target and, for a roulette level, the block deck. The level root is stored
// inactive beside its LevelActivationUnit.
//
// The tubes stand in a row along the flight path, centred at the drone's height, between the finish
// line and every ending's stop position, so each ending's final move flies the drone through all of
// them.
class LevelSceneBuilder {
public:
    // The level's description for GlobalVariables (ending, walk-time range, nominal duration).
    static LevelInfo Describe(const LevelRecipe& recipe);

    // Builds the scene in a fresh engine seeded with the recipe's seed and returns its file text.
    // Template files must already be under `assets`, the asset root. Throws std::runtime_error naming
    // the recipe file when a layout operation fails.
    static std::string Build(const LevelRecipe& recipe, const std::filesystem::path& assets);

    // The drone's flying height above the rig root, in world units.
    static constexpr float kDroneHeight = 2.4f;
};

}  // namespace sawfly
