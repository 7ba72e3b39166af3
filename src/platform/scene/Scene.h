#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sf {

class SceneManager;
class SceneObject;

// A loaded scene: its root objects in order, its name and build index (-1 for scenes made at run
// time). Objects are created into a scene by SceneObject::Create (the active scene) or CreateObject.
class Scene {
public:
    Scene(SceneManager& manager, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    SceneManager& manager() const { return manager_; }

    size_t rootCount() const { return roots_.size(); }
    SceneObject& root(size_t index) const { return *roots_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    std::vector<SceneObject*> rootObjects() const;

    // A new root object of this scene (active; creation hooks as for any activation).
    SceneObject& CreateObject(std::string name = "SceneObject");
    // First object of the scene (depth-first, any activity) with that name.
    SceneObject* Find(std::string_view name) const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    SceneManager& manager_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    uint64_t serial_ = 0;  // unique per manager; names the scene in pending operations
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace sf
