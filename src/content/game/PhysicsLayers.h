#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace sawfly {

// The game's physics layers, set up from the menu scene: at its creation hook every pair
// (LayersA[i], LayersB[i]) stops colliding (no contacts and no overlap events). The lists have the
// same length; extra entries of the longer one are ignored, layers outside 0..31 are skipped.
class PhysicsLayers : public sf::Component {
    SF_COMPONENT(PhysicsLayers, sf::Component)

public:
    // Layers the content uses.
    static constexpr int kHalves = 7;   // the slicer's halves
    static constexpr int kBlade = 8;    // the saw's blade
    static constexpr int kRig = 9;      // the rig's own colliders
    static constexpr int kFinale = 10;  // finish line, tubes and accelerators
    static constexpr int kEnemies = 11;
    static constexpr int kCollectables = 12;  // hearts and spiked balls, which enemies walk through
    static constexpr int kWalls = 13;         // see-through walls: only the camera's rays find them
    static constexpr int kFloor = 14;         // the slab the cut halves land on

    std::vector<int32_t> LayersA;
    std::vector<int32_t> LayersB;

    void OnCreate() override;
};

}  // namespace sawfly
