#pragma once

namespace sf {

class Scene;

// The `lighting` sandbox scene (also the renderer benchmark's scene): shapes, materials, shadows, fog.
void BuildLightingDemo(Scene& scene);

}  // namespace sf
