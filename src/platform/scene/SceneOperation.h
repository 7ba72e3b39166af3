#pragma once

#include <string>

namespace sf {

class Scene;

// Handle of an asynchronous scene load or unload. isDone() turns true at the tick boundary where the
// operation took effect: for a load, after the scene's objects exist and its creation hooks ran.
class SceneOperation {
public:
    enum class Kind { Load, Unload };

    SceneOperation(Kind kind, int buildIndex) : kind_(kind), buildIndex_(buildIndex) {}

    Kind kind() const { return kind_; }
    int buildIndex() const { return buildIndex_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // 0 until done, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded scene once done, while it stays loaded (nullptr for unloads and failures).
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    Kind kind_;
    int buildIndex_;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
};

}  // namespace sf
