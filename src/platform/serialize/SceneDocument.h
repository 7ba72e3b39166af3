#pragma once
// A scene or template file, read and checked but not yet turned into objects.
//
// File layout (JSON):
//   { "format": "sawfly-scene" | "sawfly-template", "version": 1,
//     "objects": [ { "id": 1, "name": "Drone", "parent": 4, "active": true, "tag": "Player", "layer": 8,
//                    "transform": { "position": [x, y, z], "euler": [x, y, z], "rotation": [x, y, z, w],
//                                   "scale": [x, y, z] },
//                    "components": [ { "type": "MeshFilter", "enabled": true, "fields": { "mesh": "box" } } ]
//                    } ] }
// Ids are positive integers, unique in the file; "parent" names another object of the file (absent or
// null for a root). Siblings keep the order in which they appear. Every key but "id" may be left out
// (defaults: name "SceneObject", tag "Untagged", layer 0, active, identity transform, no components,
// enabled, field defaults). "euler" is in degrees (z, then x, then y); "rotation" is the exact
// quaternion and wins unless "euler" was edited to a different rotation. A template file holds exactly
// one root. Component references count the Transform as component 0.
//
// Parse() does every check that needs no world (syntax, ids, parents, types, fields, values, reference
// targets, assets) and may run on any thread. Instantiate() runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/serialize/Json.h"

namespace sf {

class Scene;
class SceneObject;
struct TypeInfo;

enum class SceneFileKind { Scene, Template };

class SceneDocument {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kSceneFormat = "sawfly-scene";
    static constexpr const char* kTemplateFormat = "sawfly-template";
    // Limits far above any scene the game ships, so that a damaged or hostile file is refused with a
    // message instead of exhausting memory or the stack. Lists inside fields are bounded too
    // (FieldCodec.h).
    static constexpr size_t kMaxFileBytes = 32u << 20;
    static constexpr size_t kMaxObjects = 1u << 20;
    static constexpr size_t kMaxObjectDepth = 1000;

    // Throws SceneFileError naming `fileName` (and object, component and field where they apply).
    static std::shared_ptr<const SceneDocument> Parse(std::string_view text, std::string fileName,
                                                      SceneFileKind kind);
    // Reads the file, then Parse(). The file name in messages is `path` as given.
    static std::shared_ptr<const SceneDocument> Load(const std::string& path, SceneFileKind kind);

    const std::string& fileName() const { return fileName_; }
    SceneFileKind kind() const { return kind_; }
    size_t objectCount() const { return objects_.size(); }

    // Creates the file's objects: roots in `scene`, or under `parent` when given (then in the parent's
    // scene). Components get their fields, then references are resolved. Must run inside an
    // activation batch. Throws SceneFileError; the objects already made are then destroyed (no hooks
    // ran) before the error leaves. Returns the roots in file order.
    std::vector<SceneObject*> Instantiate(Scene& scene, SceneObject* parent = nullptr) const;

    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        const Json* fields = nullptr;  // null: every field keeps its default
    };
    struct ObjectEntry {
        int64_t id = 0;
        int64_t parent = 0;  // 0: a root
        std::string name = "SceneObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentEntry> components;
        std::vector<size_t> children;  // indexes into objects(), in file order
    };
    const std::vector<ObjectEntry>& objects() const { return objects_; }
    const std::vector<size_t>& roots() const { return roots_; }

private:
    SceneDocument() = default;

    std::string fileName_;
    SceneFileKind kind_ = SceneFileKind::Scene;
    Json json_;
    std::vector<ObjectEntry> objects_;
    std::vector<size_t> roots_;
};

}  // namespace sf
