// Placeholder entry point until the game's scenes exist.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        }
    }
    sf::Engine engine;
    sf::SceneObject& drone = sf::SceneObject::Create("Drone");
    engine.TickFrames(frames);
    std::printf("sawfly: %d frames, %.2f s simulated, %d scene(s), object '%s' at x=%.1f\n", frames,
                engine.time().time(), engine.scenes().sceneCount(), drone.name().c_str(), drone.transform().position().x);
    return 0;
}
