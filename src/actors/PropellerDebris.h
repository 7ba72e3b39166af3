#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace sf {
class SceneObject;
}  // namespace sf

namespace sawfly {

// A propeller knocked off the drone: a copy of its model, a root object of the propeller's scene,
// thrown up and away from the drone's centre. It spins about its shaft, tumbles, falls under
// gravity, shrinks to nothing over the last kShrinkSeconds of kLifetime and then removes itself.
// It is only drawn: no collider, no rigid body, no random draw, so play is the same with or
// without it. Game time: it stops while the game is paused.
class PropellerDebris : public sf::Component {
    SF_COMPONENT(PropellerDebris, sf::Component)

    static constexpr float kLifetime = 1.2f;
    static constexpr float kShrinkSeconds = 0.4f;
    static constexpr float kGravity = 9.81f;
    // Launch speeds: world units per second up and away from the drone, degrees per second of spin.
    static constexpr float kUpSpeed = 3.5f;
    static constexpr float kAwaySpeed = 2.5f;
    static constexpr float kShaftSpin = 1440.0f;
    static constexpr float kTumble = 420.0f;

    glm::vec3 velocity{0.0f};
    // Degrees per second about the model's own up axis (its shaft) and about the world axis across
    // the throw.
    float shaftSpin = 0.0f;
    float tumble = 0.0f;
    glm::vec3 tumbleAxis{1.0f, 0.0f, 0.0f};
    float age = 0.0f;

    // A flying copy of `propeller`'s model (the mesh and materials of its renderer's object), at its
    // world placement, thrown away from `droneCentre` (world). nullptr when there is no model.
    static PropellerDebris* Launch(const sf::SceneObject& model, glm::vec3 droneCentre);

    void OnFrame() override;

private:
    glm::vec3 startScale_{1.0f};
};

}  // namespace sawfly
