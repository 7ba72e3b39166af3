#include "levels/SceneLoadingController.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/ExecutionOrder.h"
#include "core/GameController.h"
#include "platform/base/DebugLog.h"
#include "platform/scene/SceneManager.h"
#include "ui/hudManager.h"

namespace sawfly {

SF_REGISTER(SceneLoadingController, type) {
    type.Order(ExecutionOrder::kSceneLoadingController)
        .Field("scenesLimitInMemeory", &SceneLoadingController::scenesLimitInMemeory, sf::FieldRange{0, 1000})
        .Field("Levels", &SceneLoadingController::Levels)
        .Operation("LoadLevels", &SceneLoadingController::LoadLevels)
        .Operation("LoadLevel", &SceneLoadingController::LoadLevel)
        .Operation("LoadNextLevel", &SceneLoadingController::LoadNextLevel)
        .Operation("ReloadCurrentLevel", &SceneLoadingController::ReloadCurrentLevel)
        .Operation("Reset", &SceneLoadingController::Reset);
}

void SceneLoadingController::OnCreate() {
    // The base registration is replaced. The lookup still settles which loader is the shared one: a
    // copy in a second menu scene (loaded when a load index ran past the build) finds the first and
    // removes itself, instead of starting one more batch of levels.
    if (&Instance() != this) {
        sf::SceneObject::Destroy(sceneObject());
        return;
    }
    DataManager& saved = DataManager::Instance();
    CurrentActiveLevel = saved.data.CurrentLevel;
    const int32_t sceneCount = engine().scenes().sceneCountInBuildSettings();
    // A saved level that is no level of this build (0, or past the last scene after the build shrank)
    // would load the menu scene again with no level ever current: play continues at level 1.
    if (sceneCount > 1 && (CurrentActiveLevel < 1 || CurrentActiveLevel >= sceneCount)) {
        sf::DebugLog::Log("Saved level " + std::to_string(CurrentActiveLevel) + " is not in the build of " +
                          std::to_string(sceneCount) + " scenes; continuing at level 1");
        CurrentActiveLevel = 1;
        saved.data.CurrentLevel = 1;
        saved.SaveData();
    }
}

void SceneLoadingController::OnStart() {
    LoadLevels(CurrentActiveLevel);
}

void SceneLoadingController::AddSceneLoaded(sf::Scene& scene, sf::SceneObject& root) {
    if (const LoadInFlight* load = FindLoad(scene); load != nullptr && load->discarded) {
        // Left over from before a restart; LoadNewLevel unloads it.
        return;
    }
    const int32_t index = scene.buildIndex();
    if (IsRegistered(index)) {
        // Two copies of one level would be played one after the other.
        sf::DebugLog::LogError("Level " + std::to_string(index) +
                               " is already loaded; the second copy is unloaded");
        engine().scenes().UnloadSceneAsync(scene);
        return;
    }
    if (index == CurrentActiveLevel) {
        engine().scenes().SetActiveScene(scene);
        if (sf::SceneObject* loading = hudManager::Instance().loadingScreen()) {
            loading->SetActive(false);
        }
        currentLevelRoot_ = &root;
        root.SetActive(true);
        sf::DebugLog::Log("Level " + std::to_string(index) + " registered as the current level");
    } else {
        Levels.emplace_back(&root);
        sf::DebugLog::Log("Level " + std::to_string(index) + " registered and queued (" +
                          std::to_string(Levels.size()) + " waiting)");
    }
    if (LastLoadedLevelId < index) {
        LastLoadedLevelId = index;
    }
}

sf::Routine SceneLoadingController::LoadNewLevel(int32_t sceneID) {
    sf::SceneManager& scenes = engine().scenes();
    std::shared_ptr<sf::SceneOperation> operation =
        scenes.LoadSceneAsync(sceneID, sf::LoadSceneMode::Additive);
    loadsInFlight_.push_back(LoadInFlight{operation, false});
    HighestRequestedLevel = std::max(HighestRequestedLevel, sceneID);
    while (!operation->isDone()) {
        co_await sf::NextFrame();
    }
    auto it = std::find_if(loadsInFlight_.begin(), loadsInFlight_.end(),
                           [&](const LoadInFlight& load) { return load.operation == operation; });
    if (it != loadsInFlight_.end()) {
        const bool discarded = it->discarded;
        loadsInFlight_.erase(it);
        if (discarded && operation->scene() != nullptr) {
            scenes.UnloadSceneAsync(*operation->scene());
        }
    }
}

void SceneLoadingController::LoadLevel(int32_t sceneID) {
    if (sceneID >= engine().scenes().sceneCountInBuildSettings()) {
        sceneID = MenuIndex;
    }
    StartRoutine(LoadNewLevel(sceneID));
}

void SceneLoadingController::LoadLevels(int32_t sceneID) {
    const int32_t sceneCount = engine().scenes().sceneCountInBuildSettings();
    if (sceneID >= sceneCount) {
        LoadLevel(MenuIndex);
        return;
    }
    StartRoutine(LoadNewLevel(sceneID));
    for (int32_t k = 1; k < scenesLimitInMemeory; ++k) {
        if (sceneID + k >= sceneCount) {
            sf::DebugLog::Log("Levels Limit Reached");
            return;
        }
        StartRoutine(LoadNewLevel(sceneID + k));
    }
}

void SceneLoadingController::LoadNextLevel(int32_t id) {
    Levels.erase(
        std::remove_if(Levels.begin(), Levels.end(), [](const sf::Ref<sf::SceneObject>& r) { return !r; }),
        Levels.end());
    if (Levels.empty()) {
        hudManager::Instance().LastLevelPlayed();
        return;
    }
    if (CurrentLevelLoading()) {
        // Unloading now would miss the scene still on its way, which would then register as current
        // next to the promoted one.
        sf::DebugLog::Log("Level " + std::to_string(CurrentActiveLevel) +
                          " is still loading; next level ignored");
        return;
    }
    if (id < 0 || static_cast<size_t>(id) >= Levels.size()) {
        sf::DebugLog::LogError("LoadNextLevel: no queued level at position " + std::to_string(id) + " (" +
                               std::to_string(Levels.size()) + " queued)");
        return;
    }
    UnloadCurrentLevel();
    sf::SceneObject& root = *Levels[static_cast<size_t>(id)];
    root.SetActive(true);
    engine().scenes().SetActiveScene(root.scene());
    CurrentActiveLevel = root.scene().buildIndex();
    currentLevelRoot_ = &root;
    DataManager& saved = DataManager::Instance();
    saved.data.CurrentLevel = CurrentActiveLevel;
    saved.SaveData();
    GameController& gc = GameController::Instance();
    gc.UpdateScore(-1.0f);
    gc.UpdateScoreMultiplier(-1.0f);
    ResetGameState();
    Levels.erase(Levels.begin() + id);
    // A level whose load is still on its way counts as loaded: a second switch before it registers
    // must not request it again.
    const int32_t next = std::max(LastLoadedLevelId, HighestRequestedLevel) + 1;
    if (next < engine().scenes().sceneCountInBuildSettings()) {
        LoadLevel(next);
    }
}

void SceneLoadingController::ReloadCurrentLevel() {
    if (CurrentLevelLoading()) {
        // A fresh copy is already on its way; a second one would register as current beside it.
        sf::DebugLog::Log("Level " + std::to_string(CurrentActiveLevel) +
                          " is still loading; reload ignored");
        return;
    }
    UnloadCurrentLevel();
    LoadLevel(CurrentActiveLevel);
    ResetGameState();
}

void SceneLoadingController::Reset() {
    UnloadCurrentLevel();
    // Levels queued before the restart, and loads still on their way, would otherwise stay loaded
    // beside the new batch's copies of the same levels.
    for (const sf::Ref<sf::SceneObject>& queued : Levels) {
        if (sf::SceneObject* root = queued.Get()) {
            engine().scenes().UnloadSceneAsync(root->scene());
        }
    }
    Levels.clear();
    for (LoadInFlight& load : loadsInFlight_) {
        load.discarded = true;
    }
    CurrentActiveLevel = 1;
    LastLoadedLevelId = 0;
    HighestRequestedLevel = 0;
    DataManager& saved = DataManager::Instance();
    saved.data.CurrentLevel = 1;
    LoadLevels(1);
    saved.SaveData();
    ResetGameState();
}

void SceneLoadingController::ResetGameState() {
    GameController& gc = GameController::Instance();
    gc.currentGameState = GameState::PAUSE;
    gc.GamePhase = GamePhase::MAIN_GAME;
    hudManager::Instance().EnableTitleScreen();
}

void SceneLoadingController::UnloadCurrentLevel() {
    sf::SceneManager& scenes = engine().scenes();
    sf::Scene* scene = nullptr;
    if (sf::SceneObject* root = currentLevelRoot_.Get()) {
        scene = &root->scene();
    } else if (CurrentActiveLevel != MenuIndex) {
        scene = scenes.GetSceneByBuildIndex(CurrentActiveLevel);
    }
    currentLevelRoot_.Reset();
    if (scene != nullptr && scene->isLoaded()) {
        scenes.UnloadSceneAsync(*scene);
    }
}

bool SceneLoadingController::CurrentLevelLoading() const {
    return std::any_of(loadsInFlight_.begin(), loadsInFlight_.end(), [&](const LoadInFlight& load) {
        return !load.discarded && load.operation->buildIndex() == CurrentActiveLevel &&
               !load.operation->isDone();
    });
}

bool SceneLoadingController::IsRegistered(int32_t buildIndex) const {
    const auto isLevel = [buildIndex](const sf::SceneObject* root) {
        return root != nullptr && root->scene().buildIndex() == buildIndex;
    };
    return isLevel(currentLevelRoot_.Get()) ||
           std::any_of(Levels.begin(), Levels.end(),
                       [&](const sf::Ref<sf::SceneObject>& queued) { return isLevel(queued.Get()); });
}

const SceneLoadingController::LoadInFlight* SceneLoadingController::FindLoad(const sf::Scene& scene) const {
    for (const LoadInFlight& load : loadsInFlight_) {
        if (load.operation->scene() == &scene) {
            return &load;
        }
    }
    return nullptr;
}

}  // namespace sawfly
