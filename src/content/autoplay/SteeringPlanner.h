#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace sawfly {

// Where the autoplay bot wants the player object, worked out in the rig root's local space (x to
// the right, z forward; positions as (x, z)). The chosen enemy is the nearest one ahead, by forward
// distance; a harmful collectable ahead that lies within `hazardClearance` of the aim pushes the aim
// to its nearer free side. The result is clamped to -range..range.
struct SteeringPlanner {
    // Forward window, in world units, in which enemies and hazards count.
    float lookAhead = 28.0f;
    // Things slightly behind the player still count: the saw trails behind it.
    float lookBehind = 1.5f;
    float hazardClearance = 2.6f;

    // `player`: the player object's (x, z); `range`: half-width of the steering range (> 0).
    float TargetX(glm::vec2 player, const std::vector<glm::vec2>& enemies,
                  const std::vector<glm::vec2>& hazards, float range) const;
    // Whether a hazard at `hazard` is close enough ahead of `player` to move the aim.
    bool InHazardReach(glm::vec2 player, glm::vec2 hazard) const;
};

}  // namespace sawfly
