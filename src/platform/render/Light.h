#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace sf {

// A directional light shining along its object's forward axis. The renderer uses the first enabled
// light on an active object; with none it lights from above and in front.
class Light : public Component {
    SF_COMPONENT(Light, Component)

    enum class Type : int32_t { Directional = 0 };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    // Colour added to every lit surface regardless of direction.
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    bool shadows = false;

    // World direction the light travels (unit).
    glm::vec3 direction() const;
    // The light the renderer uses, or nullptr.
    static Light* Find();
};

}  // namespace sf
