#pragma once

namespace sf {

class Scene;

// Makes a sandbox scene that was built without visuals (physics and tween demos describe bodies and
// motion only) watchable: when the scene has no camera it adds a camera framing its objects and a
// sun, and gives every object that draws nothing a low-poly body: box colliders their box, capsule
// colliders a cylinder, anything else a small gem. Scenes with a camera are left untouched.
void StageDemoScene(Scene& scene);

}  // namespace sf
