#pragma once

#include "platform/scene/Component.h"

namespace sf {
class Transform;
}

namespace sawfly {

// On the main camera: adds each frame's change of the followed object's local z to the camera's
// local z. AfterChange starts at 0, so the first frame moves the camera by the whole local z.
class CameraFollow : public sf::Component {
    SF_COMPONENT(CameraFollow, sf::Component)

    sf::Ref<sf::Transform> TargetToFollow;

private:
    float BeforeChange = 0.0f;
    float AfterChange = 0.0f;
    float DeltaChange = 0.0f;

public:
    void OnFrame() override;
};

}  // namespace sawfly
