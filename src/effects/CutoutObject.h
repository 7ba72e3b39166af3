#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sf {
class Camera;
}

namespace sawfly {

// On the camera: opens a see-through hole around the target in every wall between the camera and
// the target. Each frame, every material of each wall hit gets "_CutoutPos" (the target's viewport
// position, y divided by the screen's width / height), "_CutoutSize" and "_FalloffSize". A wall that
// stops being hit keeps the values it last received.
class CutoutObject : public sf::Component {
    SF_COMPONENT(CutoutObject, sf::Component)

    // Scene data.
    // The object to keep visible (the player).
    sf::Ref<sf::Transform> targetObject;
    // Physics layers that count as walls (bit i: layer i).
    uint32_t wallMask = 0;
    // The camera on this object, found at creation.
    sf::Ref<sf::Camera> mainCamera;

    static constexpr float kCutoutSize = 0.1f;
    static constexpr float kFalloffSize = 0.05f;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace sawfly
