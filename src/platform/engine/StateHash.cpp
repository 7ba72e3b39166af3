/*
 * Feeds the engine's state into one running Hash64 in a fixed order: settings, tick count and
 * time, generators, then the scenes. Scenes are walked twice, first to give each kept object a
 * number, then to hash objects with references written as those numbers. Since the order of the
 * calls is part of the result, moving or adding one changes every hash, and hashes stored earlier
 * no longer match.
 */
#include "platform/engine/StateHash.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/base/Hash64.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"

namespace sf {
namespace {

// Objects by their place in the walk; a reference outside it (a left-out object) is -1.
class PlaceContext final : public WriteContext {
public:
    int64_t IdOf(const SceneObject& object) override {
        const auto found = places.find(&object);
        return found == places.end() ? -1 : found->second;
    }
    std::unordered_map<const SceneObject*, int64_t> places;
};

// Walks depth first, parent before children. A root A with children B and C, followed by a root D,
// gets 0, 1, 2, 3; if B is left out, its subtree goes too and C becomes 1.
void Number(const SceneObject& object, const std::function<bool(const SceneObject&)>& leaveOut,
            PlaceContext& context, std::vector<const SceneObject*>& order) {
    if (leaveOut && leaveOut(object))
        return;
    // Must come before the push_back, so that the place equals the object's index in the order.
    context.places.emplace(&object, static_cast<int64_t>(order.size()));
    order.push_back(&object);
    for (const auto& child : object.children())
        Number(*child, leaveOut, context, order);
}

void AddVector(Hash64& hash, const float* values, int count) {
    for (int i = 0; i < count; ++i)
        hash.AddFloat(values[i]);
}

void AddObject(Hash64& hash, const SceneObject& object, PlaceContext& context) {
    hash.AddString(object.name()).AddU64(object.activeSelf() ? 1 : 0).AddString(object.tag());
    // A root has -1 as its parent. A kept child's parent is always kept too, since leaving out
    // skips whole subtrees.
    hash.AddI64(object.layer()).AddI64(object.parent() != nullptr ? context.IdOf(*object.parent()) : -1);
    const Transform& transform = object.transform();
    const glm::vec3 position = transform.localPosition();
    const glm::quat rotation = transform.localRotation();
    const glm::vec3 scale = transform.localScale();
    AddVector(hash, &position.x, 3);
    // Reads four floats in a row from x, which relies on glm storing x first and w last.
    AddVector(hash, &rotation.x, 4);
    AddVector(hash, &scale.x, 3);
    const auto& components = object.components();
    // Starts at 1: slot 0 is taken to be the transform, whose values are hashed above.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& component = *components[i];
        const TypeInfo& type = component.GetType();
        hash.AddString(type.name).AddU64(component.enabled() ? 1 : 0);
        for (const FieldInfo* field : type.AllFields()) {
            Json value;
            try {
                // Written before the name is hashed, so a field that throws here adds its name
                // once, in the handler.
                WriteField(*field, field->OwnerOf(component), value, context);
                hash.AddString(field->name()).AddString(value.dump());
            } catch (const FieldValueError& e) {
                // A value no file could hold (a mesh made at run time): its kind of problem counts.
                hash.AddString(field->name()).AddString(e.what());
            }
        }
    }
}

}  // namespace

std::string StateHash(Engine& engine, const std::function<bool(const SceneObject&)>& leaveOut) {
    Hash64 hash;
    for (const auto& [key, value] : engine.settings().entries()) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            hash.AddString(key).AddI64(*i);
        else if (const float* f = std::get_if<float>(&value))
            hash.AddString(key).AddFloat(*f);
    }
    hash.AddU64(engine.tickCount());
    const double time = engine.time().time();
    uint64_t timeBits = 0;
    // The bits are copied rather than rounded or cast, so the smallest difference in time counts.
    std::memcpy(&timeBits, &time, sizeof timeBits);
    hash.AddU64(timeBits);
    // The draw is made on a copy, so hashing does not advance the engine's own generator and the
    // run can go on unchanged.
    Random copy = engine.random();
    hash.AddU64(copy.NextUInt()).AddU64(engine.clockSeeds().drawn());

    // Every object is numbered before any field is hashed: references may point into later scenes.
    PlaceContext context;
    std::vector<const SceneObject*> order;
    const std::vector<Scene*> scenes = engine.scenes().AllScenes();
    std::vector<size_t> sceneEnds;
    for (const Scene* scene : scenes) {
        for (const auto& root : scene->roots())
            Number(*root, leaveOut, context, order);
        sceneEnds.push_back(order.size());
    }
    size_t next = 0;
    for (size_t s = 0; s < scenes.size(); ++s) {
        // The object count marks where a scene ends: ends of 3 and 5 give counts of 3 and 2.
        hash.AddString(scenes[s]->name()).AddI64(scenes[s]->buildIndex()).AddU64(sceneEnds[s] - next);
        for (; next < sceneEnds[s]; ++next)
            AddObject(hash, *order[next], context);
    }
    return hash.Hex();
}

}  // namespace sf
