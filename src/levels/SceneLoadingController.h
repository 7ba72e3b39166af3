#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/base/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneOperation.h"

namespace sawfly {

// Keeps the current level scene and a short queue of following level scenes loaded next to the menu
// scene (build index 0), all loaded additively and asynchronously by build index. Level scenes
// announce themselves through their LevelActivationUnit; the level whose build index is current
// becomes active at once, the others wait in Levels. Switching to the next level unloads the current
// scene, promotes the queue's head and preloads the level after the highest one ever registered or
// requested; a level that registers while a copy of it is already registered is unloaded.
//
// Lives in the menu scene and is never made persistent; it does not register in its creation hook
// (the first Instance request finds it). A copy in a second menu scene destroys its object. Its
// creation hook runs after DataManager's (ExecutionOrder.h), since it reads the saved level.
class SceneLoadingController : public Singleton<SceneLoadingController> {
    SF_COMPONENT(SceneLoadingController, Singleton<SceneLoadingController>)

    // Loads a batch starts: the requested level and the ones after it.
    int32_t scenesLimitInMemeory = 3;
    // Roots of loaded, inactive levels in registration order.
    std::vector<sf::Ref<sf::SceneObject>> Levels;
    static constexpr int32_t MenuIndex = 0;

    // CurrentActiveLevel := the saved level. A saved level outside the build's levels reads as 1
    // and is saved so.
    void OnCreate() override;
    // LoadLevels(CurrentActiveLevel).
    void OnStart() override;

    // Registration of a freshly loaded level scene and its (inactive) root.
    void AddSceneLoaded(sf::Scene& scene, sf::SceneObject& root);
    // Batch load from `sceneID` on; "Levels Limit Reached" is logged when the build's end cuts it.
    void LoadLevels(int32_t sceneID);
    // One load; an index at or past the build's end loads 0 (the menu scene) instead.
    void LoadLevel(int32_t sceneID);
    // Switch to the queued level at position `id` (the controller passes 0). An empty queue only
    // shows the HUD's last-level panel.
    void LoadNextLevel(int32_t id);
    // Unloads the current level and loads it afresh; the fresh copy becomes current on registering.
    void ReloadCurrentLevel();
    // Restart at level 1: unloads the current and the queued levels, then a batch from 1.
    void Reset();

    int32_t currentActiveLevel() const { return CurrentActiveLevel; }
    int32_t lastLoadedLevelId() const { return LastLoadedLevelId; }
    // Root of the current level once it registered (null while its load is in flight).
    sf::SceneObject* currentLevelRoot() const { return currentLevelRoot_.Get(); }

private:
    struct LoadInFlight {
        std::shared_ptr<sf::SceneOperation> operation;
        // Started before a Reset: the scene is unloaded when it arrives instead of registering.
        bool discarded = false;
    };

    // PAUSE and MAIN_GAME written directly (no event), then the HUD's start button.
    void ResetGameState();
    // Starts the additive load of `sceneID` and watches it until done, one frame at a time.
    sf::Routine LoadNewLevel(int32_t sceneID);
    // Unloads the current level's scene: the registered root's own scene, or, when none registered,
    // a loaded scene of the current build index.
    void UnloadCurrentLevel();
    // True while a load of the current level has been started and has not arrived yet.
    bool CurrentLevelLoading() const;
    const LoadInFlight* FindLoad(const sf::Scene& scene) const;
    // True when a registered root, current or queued, belongs to a scene of that build index.
    bool IsRegistered(int32_t buildIndex) const;

    int32_t CurrentActiveLevel = 0;
    int32_t LastLoadedLevelId = 0;
    // Highest build index whose load was started since the last Reset, registered or not yet.
    int32_t HighestRequestedLevel = 0;
    sf::Ref<sf::SceneObject> currentLevelRoot_;
    std::vector<LoadInFlight> loadsInFlight_;
};

}  // namespace sawfly
