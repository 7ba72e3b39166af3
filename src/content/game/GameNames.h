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

// The name of the rounded sprite of `width` x `height` pixels with corners of radius `radius`.
inline std::string RoundSprite(int width, int height, int radius) {
    return std::string(sprite::kRound) + ":" + std::to_string(width) + "," + std::to_string(height) + "," +
           std::to_string(radius);
}

}  // namespace sawfly::names
