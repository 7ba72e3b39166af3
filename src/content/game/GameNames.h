#pragma once
// Names the game's content gives its files and objects and that code looks them up by. The builder
// that creates a thing and the code that finds it both use the name from here, so they cannot drift
// apart. Object names are also part of the stored scenes: renaming one changes the scene files.

#include <string>
#include <string_view>

namespace sawfly::names {

// Scene files, relative to the asset folder.
inline constexpr std::string_view kMenuSceneFile = "scenes/menu.json";

// Objects of the menu scene's HUD.
namespace hud {

// Screens: roots that the buttons' bindings and the HUD show and hide. The title screen's root is
// named after the start button it replaced.
inline constexpr std::string_view kTitleScreen = "StartTheGameButton";
inline constexpr std::string_view kInGameDisplay = "InGameHUD";
inline constexpr std::string_view kPausePanel = "PausePanel";
inline constexpr std::string_view kStarsScreen = "HUD_LevelStats";
inline constexpr std::string_view kGameOverScreen = "GameOverContainer";
inline constexpr std::string_view kLastLevelPanel = "LastLevelPlayedContainer";
inline constexpr std::string_view kLoadingScreen = "LoadingScreen";

// Buttons.
inline constexpr std::string_view kPlayButton = "PlayButton";
inline constexpr std::string_view kPauseButton = "PauseButton";
inline constexpr std::string_view kResumeButton = "ResumeButton";
inline constexpr std::string_view kTakeRewardButton = "TakeRewardButton";
inline constexpr std::string_view kContinueButton = "ContinueButton";
inline constexpr std::string_view kRetryButton = "RetryButton";
inline constexpr std::string_view kRestartButton = "RestartButton";

}  // namespace hud

// Procedural UI sprites (registered by content/art/ContentAssets).
namespace sprite {

inline constexpr std::string_view kCircle = "ui/circle";
inline constexpr std::string_view kStar = "ui/star";
// A rounded rectangle: "ui/round:W,H,R" (RoundSprite builds the full name).
inline constexpr std::string_view kRound = "ui/round";

}  // namespace sprite

// Fonts: "font:" and the file under the asset folder.
namespace font {

inline constexpr std::string_view kBold = "font:fonts/DejaVuSans-Bold.ttf";
inline constexpr std::string_view kRegular = "font:fonts/DejaVuSans.ttf";

}  // namespace font

// Procedural meshes and materials (registered by content/art; ArtCatalogue.h describes them). These
// are std::string because every consumer (the asset registry, the art and the scene kits) takes one;
// a file that registers one at start-up includes this header first, so the name is set by then.
namespace mesh {

inline const std::string kEnemyBlob = "sawfly/enemy_blob";
inline const std::string kEnemyEye = "sawfly/enemy_eye";
inline const std::string kEnemyCheek = "sawfly/enemy_cheek";
inline const std::string kEnemyMouth = "sawfly/enemy_mouth";
inline const std::string kCrystal = "sawfly/crystal";
inline const std::string kDroneBody = "sawfly/drone_body";
inline const std::string kPropeller = "sawfly/propeller";
inline const std::string kSawBlade = "sawfly/saw_blade";
inline const std::string kTileGround = "sawfly/tile_ground";
inline const std::string kPathSegment = "sawfly/path_segment";  // PathSegmentMesh(kind) for a segment kind
inline const std::string kSideWall = "sawfly/side_wall";
inline const std::string kBorderMarker = "sawfly/border_marker";
inline const std::string kHeart = "sawfly/heart";
inline const std::string kSpikeBall = "sawfly/spike_ball";
inline const std::string kJelly = "sawfly/jelly";
inline const std::string kFinishLine = "sawfly/finish_line";
inline const std::string kTubeRing = "sawfly/tube_ring";
inline const std::string kTrampoline = "sawfly/trampoline";
inline const std::string kFinalBlock = "sawfly/final_block";
inline const std::string kAccelerator = "sawfly/accelerator";

}  // namespace mesh

namespace material {

inline const std::string kEnemySkin = "sawfly/enemy_skin";
inline const std::string kEnemyCut = "sawfly/enemy_cut";
inline const std::string kEnemyEye = "sawfly/enemy_eye";
inline const std::string kEnemyDetail = "sawfly/enemy_detail";
inline const std::string kCrystal = "sawfly/crystal";
inline const std::string kDrone = "sawfly/drone";
inline const std::string kPropeller = "sawfly/propeller";
inline const std::string kSaw = "sawfly/saw";
inline const std::string kRope = "sawfly/rope";
inline const std::string kGround = "sawfly/ground";
inline const std::string kPathActive = "sawfly/path_active";
inline const std::string kPathIdle = "sawfly/path_idle";
inline const std::string kWall = "sawfly/wall";
inline const std::string kBorder = "sawfly/border";
inline const std::string kHeart = "sawfly/heart";
inline const std::string kSpikeBall = "sawfly/spike_ball";
inline const std::string kJellyGlow = "sawfly/jelly_glow";
inline const std::string kFinish = "sawfly/finish";
inline const std::string kTube =
    "sawfly/tube";  // white, tinted per tube; TubeMaterial(colour) for the five colours
inline const std::string kTrampoline = "sawfly/trampoline";
inline const std::string kAccelerator = "sawfly/accelerator";

}  // namespace material

// "sawfly/path_segment:K", K = 0 straight, 1 a wave to the left, 2 to the right.
inline std::string PathSegmentMesh(int kind) {
    return mesh::kPathSegment + ":" + std::to_string(kind);
}
// "sawfly/tube_0" .. "sawfly/tube_4".
inline std::string TubeMaterial(int colour) {
    return material::kTube + "_" + std::to_string(colour);
}
// "sawfly/final_block_0" .. "sawfly/final_block_3": the last level's roulette blocks.
inline std::string FinalBlockMaterial(int colour) {
    return mesh::kFinalBlock + "_" + std::to_string(colour);
}

// The name of the rounded sprite of `width` x `height` pixels with corners of radius `radius`.
inline std::string RoundSprite(int width, int height, int radius) {
    return std::string(sprite::kRound) + ":" + std::to_string(width) + "," + std::to_string(height) + "," +
           std::to_string(radius);
}

}  // namespace sawfly::names
