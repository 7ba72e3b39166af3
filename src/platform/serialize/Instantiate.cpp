/*
 * Copies live objects and builds template contents, in both cases inside one activation batch that
 * closes once the result is complete. A clone takes two passes: CopyObject makes the objects and
 * components and records each original beside its copy in a CloneMap, then CloneObject copies the
 * field values and looks references up in that map. Templates leave the building to
 * SceneDocument::Instantiate. InBatch wraps either route, applies the optional Placement and
 * handles failure.
 */
#include "platform/serialize/Instantiate.h"

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/EngineModule.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/Template.h"

namespace sf {
namespace {

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

class CloneMap final : public CloneContext {
public:
    // Null and pointers to things outside the copied subtree have no entry, so they come back
    // unchanged.
    Object* Map(Object* original) const override {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
    std::unordered_map<Object*, Object*> copies;
    // Filled parents first. Transforms are left out because CopyObject has already copied their
    // values through setters.
    std::vector<std::pair<const Component*, Component*>> components;
};

// Recurses parent before child, so each child copy is created directly under its finished parent
// copy.
SceneObject& CopyObject(const SceneObject& source, Scene& scene, SceneObject* parent, CloneMap& map) {
    SceneObject& copy =
        parent != nullptr ? SceneObject::Create(source.name(), parent) : scene.CreateObject(source.name());
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    copy.SetActive(source.activeSelf());
    const Transform& from = source.transform();
    Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map.copies.emplace(const_cast<SceneObject*>(&source), &copy);
    map.copies.emplace(const_cast<Transform*>(&from), &to);
    const auto& components = source.components();
    // Entry 0 is the Transform, which came with the new object and was handled above; adding it
    // again would give the copy two.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& original = *components[i];
        Component& made = copy.AddComponent(original.GetType());
        if (!original.enabled())
            made.SetEnabled(false);
        map.copies.emplace(const_cast<Component*>(&original), &made);
        map.components.emplace_back(&original, &made);
    }
    // This walks the source's live child list while objects are being created, which is why
    // CloneObject refuses a parent inside the source.
    for (const auto& child : source.children())
        CopyObject(*child, scene, &copy, map);
    return copy;
}

// Runs `make` inside one activation batch; on failure nothing it made stays and no hook has run.
template <class Make>
SceneObject& InBatch(Scene& scene, const std::optional<Placement>& placement, Make&& make) {
    Lifecycle& lifecycle = scene.manager().lifecycle();
    lifecycle.BeginBatch();
    SceneObject* root = nullptr;
    try {
        // `make` also gets `root` by reference so that it can publish its object before it is
        // done. CloneObject does so ahead of the field copy, and an exception from CopyField then
        // finds the object to destroy.
        root = &make(root);
        // World placement is set while the batch is still open, so hooks released by EndBatch
        // already see it.
        if (placement) {
            root->transform().SetPosition(placement->position);
            root->transform().SetRotation(placement->rotation);
        }
    } catch (...) {
        lifecycle.AbandonBatch();
        // For a template `root` is still null here, since the document removes its own partial
        // objects before rethrowing.
        if (root != nullptr)
            lifecycle.DestroyNow(*root);
        throw;
    }
    lifecycle.EndBatch();
    return *root;
}

Scene& TargetScene(SceneObject* parent) {
    return parent != nullptr ? parent->scene() : EngineModule<SceneManager>::Get().activeScene();
}

// The ancestry test runs before the batch opens, so a refused call changes nothing.
SceneObject& CloneObject(const SceneObject& original, SceneObject* parent,
                         const std::optional<Placement>& placement) {
    if (parent != nullptr && (parent == &original || parent->transform().IsChildOf(original.transform()))) {
        // Copying into its own subtree would copy the copy as it grows.
        throw std::invalid_argument("cannot clone '" + original.name() + "' into its own subtree");
    }
    return InBatch(TargetScene(parent), placement, [&](SceneObject*& made) -> SceneObject& {
        CloneMap map;
        made = &CopyObject(original, TargetScene(parent), parent, map);
        // Fields wait until the whole subtree exists. If the first child refers to the second, the
        // second is already in the map and the reference can be remapped.
        for (const auto& [from, to] : map.components) {
            for (const FieldInfo* field : from->GetType().AllFields()) {
                CopyField(*field, field->OwnerOf(*from), field->OwnerOf(*to), map);
            }
        }
        return *made;
    });
}

SceneObject& CloneTemplate(const Template& source, SceneObject* parent,
                           const std::optional<Placement>& placement) {
    const SceneDocument& document = source.document();
    return InBatch(TargetScene(parent), placement, [&](SceneObject*&) -> SceneObject& {
        // Parsing a document of the template kind demands exactly one root, so the first entry is
        // the whole result.
        std::vector<SceneObject*> roots = document.Instantiate(TargetScene(parent), parent);
        return *roots.at(0);
    });
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return CloneObject(original, parent, std::nullopt);
}

SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    return CloneObject(original, parent, Placement{position, rotation});
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    return CloneTemplate(source, parent, std::nullopt);
}

SceneObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    return CloneTemplate(source, parent, Placement{position, rotation});
}

}  // namespace sf
