/*
 * Points the scene's manager at the build list and asks for scene 0. The list is set first because
 * the index refers to it, and a standard exception from either step is logged, not passed on.
 */
#include "platform/scene/Transform.h"
#include "content/GameStartup.h"

#include <cstdio>
#include <exception>

#include "platform/runtime/DebugLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneFile.h"

namespace sawfly {

void StartGame(sf::Scene& scene) {
    try {
        sf::SceneManager& scenes = scene.manager();
        scenes.SetBuildList(sf::LoadBuildList());
        scenes.LoadSceneAsync(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: cannot start the game: %s\n", e.what());
        sf::DebugLog::LogError(std::string("cannot start the game: ") + e.what());
    }
}

}  // namespace sawfly
