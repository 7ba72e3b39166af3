#pragma once

namespace sf {

class Scene;

// Stands in for the game's scenes until they ship: a title over a small lit scene.
void BuildPlaceholderScene(Scene& scene);

}  // namespace sf
