/*
 * Registers the level's scene and root with SceneLoadingController, then removes its own object;
 * an unset root is logged and not thrown.
 */
#include "levels/LevelActivationUnit.h"

#include "levels/SceneLoadingController.h"
#include "platform/base/DebugLog.h"
#include "platform/scene/Scene.h"

namespace sawfly {

SF_REGISTER(LevelActivationUnit, type) {
    type.Field("Level", &LevelActivationUnit::Level);
}

void LevelActivationUnit::OnStart() {
    if (sf::SceneObject* root = Level.Get()) {
        SceneLoadingController::Instance().AddSceneLoaded(sceneObject().scene(), *root);
    } else {
        sf::DebugLog::LogError("LevelActivationUnit on '" + sceneObject().name() + "' in scene '" +
                               sceneObject().scene().name() +
                               "': Level is not set; the level does not register");
    }
    // Reached from both branches, so the object goes even when no level was registered.
    sf::SceneObject::Destroy(sceneObject());
}

}  // namespace sawfly
