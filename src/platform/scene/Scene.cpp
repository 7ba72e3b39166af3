/*
 * Keeps a scene's root objects: CreateObject appends a root the scene owns, and lookups go through
 * the roots in that order.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace sf {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager_(manager), name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where SceneObject is complete, because deleting the roots needs its full type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(roots_.size());
    for (const auto& root : roots_) {
        result.push_back(root.get());
    }
    return result;
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this)));
    return *roots_.back();
}

// A root's whole tree is searched before the next root. Null when nothing matches.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name)
            return root.get();
        if (SceneObject* found = root->FindChild(name))
            return found;
    }
    return nullptr;
}

}  // namespace sf
