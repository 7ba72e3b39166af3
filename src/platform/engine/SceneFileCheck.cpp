#include "platform/engine/SceneFileCheck.h"

#include <exception>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneDocument.h"

namespace sf {

std::vector<std::string> CheckSceneFile(const std::string& path) {
    try {
        std::shared_ptr<const SceneDocument> document = SceneDocument::Load(path, SceneFileKind::Scene);
        if (!Engine::HasCurrent()) {
            // Checks that need the objects (references to interfaces, component classes) in a world
            // of its own; the batch is dropped, so no hook runs.
            Engine engine;
            SceneManager& scenes = engine.scenes();
            Scene& scene = scenes.CreateScene("check");
            scenes.lifecycle().BeginBatch();
            try {
                std::vector<SceneObject*> roots = document->Instantiate(scene);
                scenes.lifecycle().AbandonBatch();
                for (auto it = roots.rbegin(); it != roots.rend(); ++it)
                    scenes.lifecycle().DestroyNow(**it);
            } catch (...) {
                scenes.lifecycle().AbandonBatch();
                throw;
            }
        }
    } catch (const std::exception& e) {
        return {e.what()};
    }
    return {};
}

}  // namespace sf
