#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EndingType.h"

namespace sawfly {

// A recipe file that cannot be read or holds a bad value; the message names the file and the field
// ("assets/levels/level_03.json: tiles[2].segment: 5 is out of range 0..2").
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One tile of a level, in play order (the last one carries the finish line).
struct TileRecipe {
    // Which of the tile's path segments is active: 0 straight, 1 weave left, 2 weave right.
    int32_t segment = 0;
    // Enemies on the left and on the right side of the tile, 0..4 each.
    std::array<int32_t, 2> enemies{0, 0};
    // A good collectable (a heart) on the tile's path.
    bool good = false;
    // Harmful collectables (spiked balls), 0..kMaxSpikes: the first on the tile's path, the second
    // and third off it on either side, nearer and farther, so that a tile with all three is a slalom.
    // The recipe writes true for one.
    int32_t bad = 0;

    static constexpr int32_t kMaxSpikes = 3;
};

// What sawfly-author needs to build one stored level scene. Read from assets/levels/level_NN.json:
//
//   {"level": 3, "seed": 7, "ending": "INTERACTIVE_CLOSE_UP", "walkTime": [6, 9],
//    "scatter": 1.5, "tubes": 6, "carrotSpeed": 3.5, "roulette": false,
//    "tiles": [{"segment": 0, "enemies": [1, 1], "good": false, "bad": 2}, ...]}
//
// "level" is the build index (1..99); "walkTime" the range of seconds (0.5..300) an enemy takes to
// walk from its tile to the level's end; "scatter" the sideways spread of enemy paths in world units
// (0: enemies keep to the chain); "tubes" the number of multiplier tubes (1..12); "carrotSpeed" the
// pace of the level in world units per second; "roulette" places the last level's block deck after
// the finish line; a tile's "bad" is true, false or a count of spiked balls 0..3. "scatter", "tubes",
// "carrotSpeed", "roulette" and each tile's "good"/"bad" may be left out.
struct LevelRecipe {
    std::string file;
    int32_t level = 1;
    uint32_t seed = 0;
    EndingType ending = EndingType::NOT_INTERACTIVE;
    std::array<float, 2> walkTime{8.0f, 12.0f};
    float scatter = 1.5f;
    int32_t tubes = 6;
    float carrotSpeed = 3.5f;
    bool roulette = false;
    std::vector<TileRecipe> tiles;

    // Number of path segments every tile offers.
    static constexpr int32_t kSegmentsPerTile = 3;
    // A recipe file is a few kilobytes; anything far larger is refused unread.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Throws RecipeError naming `file` (as given) and the field at fault.
    static LevelRecipe Parse(const std::string& text, const std::string& file);
    static LevelRecipe Load(const std::filesystem::path& path);

    // "level_NN" for this level.
    std::string SceneName() const;
};

}  // namespace sawfly
