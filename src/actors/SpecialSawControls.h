#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace sf {
class Transform;
}

namespace sawfly {

// Takes the saw off its rope for the close-up ending; from then on the saw faces the saw nose.
class SpecialSawControls : public sf::Component {
    SF_COMPONENT(SpecialSawControls, sf::Component)

private:
    // The saw nose, faced after leaving the rope (scene data).
    sf::Ref<sf::Transform> whatToLookAt;
    // The object the saw hangs from; deactivated when the saw leaves the rope (scene data).
    sf::Ref<sf::SceneObject> IAmHangingFrom;

public:
    // The saw has left the rope; no way back within a level.
    bool CrossTheFinishLine = false;

    // Leaves the rope: the hanging object goes inactive, the saw to its local origin with no
    // rotation, the nose to local (0, 0, 3) with no rotation.
    void CrossedTheFinishLine();
    // Off the rope: faces the nose (world up).
    void OnFrame() override;

    // Scene wiring, for scene builders and tests.
    void SetTargets(sf::Transform* lookAt, sf::SceneObject* hangingFrom) {
        whatToLookAt = lookAt;
        IAmHangingFrom = hangingFrom;
    }
};

}  // namespace sawfly
