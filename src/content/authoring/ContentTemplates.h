#pragma once

#include <filesystem>
#include <string>

namespace sawfly {

// The template files every level scene clones or refers to, written under <assets>/templates/ from
// objects built in code:
//   marker.json   a waypoint marker
//   enemy.json    a jelly blob that walks its path and can be cut (EnemyScript, Health,
//                 PathGeneration, EnemyMovement, Sliceable, a solid box collider)
//   heart.json    a good collectable (gives a life back)
//   spike.json    a harmful collectable (takes a life)
//   tube.json     a multiplier ring (ScoreMultiplier with a wide trigger)
//   jelly.json    a falling glow jelly of the end game
//   tile.json     a 12-unit tile: ground, see-through side walls, three path segments (0 straight,
//                 1 weave left, 2 weave right; segment 0 active), two enemy sides and the places of
//                 one heart and one spiked ball
// Files are written through a temporary file and a rename; the same code writes the same bytes.
// Throws std::runtime_error naming the file it could not write.
class ContentTemplates {
public:
    static constexpr const char* kMarker = "templates/marker.json";
    static constexpr const char* kEnemy = "templates/enemy.json";
    static constexpr const char* kHeart = "templates/heart.json";
    static constexpr const char* kSpike = "templates/spike.json";
    static constexpr const char* kTube = "templates/tube.json";
    static constexpr const char* kJelly = "templates/jelly.json";
    static constexpr const char* kTile = "templates/tile.json";

    // Writes every template under `assets` (the asset root the scenes are loaded with). Needs a
    // current engine (objects are built in its active scene and removed again).
    static void WriteAll(const std::filesystem::path& assets);
};

}  // namespace sawfly
