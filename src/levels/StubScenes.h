#pragma once
// Minimal content for running the game without authored scenes: a menu scene holding the shared
// instances and a bare HUD, and stub level scenes (an inactive level root and its registering unit).
// Used by the headless run before real content exists, and by tests.

#include <string>
#include <vector>

#include "platform/scene/SceneSource.h"

namespace sf {
class Engine;
class Scene;
}  // namespace sf

namespace sawfly {

struct MenuSceneOptions {
    // Batch size of the level loader.
    int scenesLimitInMemeory = 3;
};

// Objects of the menu scene: GameController, GlobalVariables, DataManager, SceneLoadingController,
// PluginAggregatorScript, and the HUD with its screens (start button active, everything else but the
// in-game display and the loading screen inactive). Objects are created in an order that does not
// match the required creation order, which the type's execution order settles.
void BuildMinimalMenuScene(sf::Scene& scene, const MenuSceneOptions& options = {});

// An inactive root named "Level <sceneId>" and an object holding its LevelActivationUnit.
void BuildStubLevelScene(sf::Scene& scene, int sceneId);

// Build index 0: the minimal menu scene; 1 .. levelCount: stub levels.
std::vector<sf::BuildEntry> MakeStubBuildList(int levelCount, const MenuSceneOptions& options = {});

// Sets the stub build of `levelCount` levels on `engine` and starts loading its menu scene; the
// menu's loader then loads and queues the levels.
void StartStubBuild(sf::Engine& engine, int levelCount = 2, const MenuSceneOptions& options = {});

}  // namespace sawfly
