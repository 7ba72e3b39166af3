#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sf {
class RigidBody;
}

namespace sawfly {

// Looks after the halves the blade leaves behind: the halves are the root objects of this
// component's scene on `HalvesLayer` that carry a rigid body. In every physics step, whatever the
// game state:
// - a half seen for the first time that is already moving (the one the cut knocked away) starts to
//   tumble: it turns at `TumbleSpeed` about the level axis across its flight, so it rolls over
//   the way it was knocked (a push through the centre of mass alone never turns it);
// - a half is destroyed once it has left the play area (fallen below `LowestY`, or more than
//   `MaxDistance` from `Anchor`) or has lain still for `StillSeconds` (linear speed at most
//   `StillSpeed`, turning at most `StillTurn`, all that time), so a long level does not pile them up.
class HalvesKeeper : public sf::Component {
    SF_COMPONENT(HalvesKeeper, sf::Component)

public:
    // Scene data.
    // Where play is: the rig root. Unset: only the height and stillness rules apply.
    sf::Ref<sf::SceneObject> Anchor;
    int32_t HalvesLayer = 7;
    // Seconds a half may lie still, > 0.
    float StillSeconds = 3.0f;
    // Radians per second given to a knocked half when it appears; 0 leaves it unturned.
    float TumbleSpeed = 6.0f;
    // Metres per second and radians per second below which a half counts as lying still.
    float StillSpeed = 0.05f;
    float StillTurn = 0.1f;
    // World height below which a half has fallen out of the level.
    float LowestY = -5.0f;
    // World distance from Anchor beyond which a half is out of sight.
    float MaxDistance = 40.0f;

    void OnPhysicsStep() override;

    // Halves being watched (the destroyed ones are dropped at the next step).
    size_t watchedCount() const { return watched_.size(); }

private:
    struct Watched {
        sf::Ref<sf::SceneObject> half;
        float stillFor = 0.0f;
    };
    // The record of `half`, made (and the half set tumbling) on first sight.
    Watched& WatchedFor(sf::SceneObject& half, sf::RigidBody& body);
    bool OutOfPlay(const sf::SceneObject& half) const;

    std::vector<Watched> watched_;
};

}  // namespace sawfly
