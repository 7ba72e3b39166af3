// Sandbox: one object per procedural mesh, written to a scene file, read back beside the original,
// and a clone with its references remapped; the headless run prints the file and what it checked.
#include <string>

#include "platform/base/AssetRegistry.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/SceneFile.h"

namespace sf {

SF_DEMO(SceneFiles, "scene-files", "procedural meshes written to a scene file, read back and cloned") {
    Scene& scene = context.scene;
    SceneObject& shelf = scene.CreateObject("Shelf");
    const char* meshes[] = {"box", "icosphere:1", "icosphere:3", "capsule", "cylinder", "plane:1,4"};
    float x = -5.0f;
    for (const char* name : meshes) {
        SceneObject& item = SceneObject::Create(name, &shelf);
        item.transform().SetLocalPosition({x, 0.0f, 0.0f});
        item.transform().SetLocalEulerAngles({15.0f, 30.0f, 0.0f});
        item.AddComponent<MeshFilter>().mesh = AssetRegistry::Get<Mesh>(name);
        x += 2.0f;
    }
    const std::string text = SceneWriter::WriteScene(scene);
    context.report(text);

    // Read the file back as a second row, one unit above.
    auto document = SceneDocument::Parse(text, "scene-files demo", SceneFileKind::Scene);
    Lifecycle& lifecycle = scene.manager().lifecycle();
    lifecycle.BeginBatch();
    std::vector<SceneObject*> roots = document->Instantiate(scene);
    lifecycle.EndBatch();
    roots.at(0)->transform().SetPosition({0.0f, 2.0f, 0.0f});
    context.report("read back " + std::to_string(document->objectCount()) + " objects");

    SceneObject& clone = Instantiate(shelf, glm::vec3(0.0f, -2.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    context.report("clone '" + clone.name() + "' has " + std::to_string(clone.childCount()) + " children");
}

}  // namespace sf
