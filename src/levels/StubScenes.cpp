#include "levels/StubScenes.h"

#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "levels/LevelActivationUnit.h"
#include "levels/SceneLoadingController.h"
#include "platform/scene/Scene.h"
#include "ui/hudManager.h"

namespace sawfly {

namespace {

sf::SceneObject& MakeChild(const std::string& name, sf::SceneObject& parent, bool active) {
    sf::SceneObject& object = sf::SceneObject::Create(name, &parent);
    object.SetActive(active);
    return object;
}

}  // namespace

void BuildMinimalMenuScene(sf::Scene& scene, const MenuSceneOptions& options) {
    // The loader first: its creation hook must still see loaded progress.
    scene.CreateObject("SceneLoadingController").AddComponent<SceneLoadingController>().scenesLimitInMemeory =
        options.scenesLimitInMemeory;
    scene.CreateObject("GameController").AddComponent<GameController>().DefaultEnergyColor =
        sf::Color32(90, 220, 90);
    GlobalVariables& globals = scene.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    globals.WorldWidthInUnits = 6.0f;
    globals.SetBorders(nullptr, nullptr, true);
    scene.CreateObject("DataManager").AddComponent<DataManager>();

    sf::SceneObject& canvas = scene.CreateObject("HUD");
    hudManager& hud = canvas.AddComponent<hudManager>();
    hudManager::Screens screens;
    screens.startTheGameButton = &MakeChild("StartTheGameButton", canvas, true);
    hud.InGameHUD = &MakeChild("InGameHUD", canvas, true);
    screens.gameOverContainer = &MakeChild("GameOverContainer", canvas, false);
    screens.lastLevelPlayedContainer = &MakeChild("LastLevelPlayedContainer", canvas, false);
    sf::SceneObject& stats = MakeChild("HUD_LevelStats", canvas, false);
    screens.levelStats = &stats;
    for (int i = 0; i < 3; ++i) {
        screens.stars.push_back(&MakeChild("Star" + std::to_string(i + 1), stats, false));
    }
    screens.popUp = &MakeChild("HUD_popUP", canvas, false);
    screens.loadingScreen = &MakeChild("LoadingScreen", canvas, true);
    hud.VibrationON = &MakeChild("VibrationON", canvas, true);
    hud.VibrationOFF = &MakeChild("VibrationOFF", canvas, false);
    hud.GameOver_Camera = &MakeChild("GameOver_Camera", canvas, false);
    hud.SetScreens(screens);
}

void BuildStubLevelScene(sf::Scene& scene, int sceneId) {
    sf::SceneObject& root = scene.CreateObject("Level " + std::to_string(sceneId));
    root.SetActive(false);
    scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;
}

std::vector<sf::BuildEntry> MakeStubBuildList(int levelCount, const MenuSceneOptions& options) {
    std::vector<sf::BuildEntry> entries;
    entries.push_back({"Menu", sf::MakeBuilderSource(
                                   [options](sf::Scene& scene) { BuildMinimalMenuScene(scene, options); })});
    for (int level = 1; level <= levelCount; ++level) {
        entries.push_back({"Level" + std::to_string(level), sf::MakeBuilderSource([level](sf::Scene& scene) {
                               BuildStubLevelScene(scene, level);
                           })});
    }
    return entries;
}

}  // namespace sawfly
