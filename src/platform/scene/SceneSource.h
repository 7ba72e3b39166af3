#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sf {

class Scene;

// A scene read and parsed, ready to be turned into objects on the main thread.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    // Creates the scene's objects in `scene` (inside an activation batch). Throws to reject the
    // scene; the manager then removes whatever was created.
    virtual void Instantiate(Scene& scene) = 0;
};

// Reads and parses a scene. Called on a worker thread: it must not touch the world. Throws to
// report a scene that cannot be read.
using SceneSource = std::function<std::unique_ptr<PreparedScene>()>;

// One entry of the build list: a name and where the scene comes from.
struct BuildEntry {
    std::string name;
    SceneSource source;
};

// A source that runs `build` on the main thread when the scene is instantiated.
SceneSource MakeBuilderSource(std::function<void(Scene&)> build);

}  // namespace sf
