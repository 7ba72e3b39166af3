#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/LocalFrame.h"
#include "platform/scene/Ref.h"

namespace sf {
class BoxCollider;
}

namespace sawfly {

class ScoreMultiplier;

// Counts how often a box (the player's body collider, sampled once a frame) enters an end-game
// tube's trigger box: a move between two samples that brings the boxes together from apart is one
// entry, so a fast flight through a thin ring still counts once. Seen from the geometry alone,
// independently of the overlap events that raise the multiplier. The boxes are compared along the
// tube's axes, which is exact for boxes turned alike (the rig's and the tubes' are).
class TubeEntryCounter {
public:
    // The tubes to watch (the level's ScoreMultiplier objects with a BoxCollider); the samples and
    // the count start afresh.
    void Watch(const std::vector<ScoreMultiplier*>& tubes);
    // Adds tubes not watched yet (those that come from pools later), keeping the count.
    void WatchAlso(const std::vector<ScoreMultiplier*>& tubes);
    // The next sample: a box of world centre `centre` and world half-axes `halfAxes` (zero for a
    // point).
    void Sample(const glm::vec3& centre, const std::array<glm::vec3, 3>& halfAxes = {});
    // The next sample of a box collider where it is now.
    void Sample(const sf::BoxCollider& body);
    int32_t entries() const { return entries_; }

    // True when the segment from..to reaches the box min..max (the slab test).
    static bool SegmentTouchesBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& min,
                                  const glm::vec3& max);

private:
    struct Watched {
        sf::Ref<ScoreMultiplier> tube;
        bool inside = false;
    };
    std::vector<Watched> tubes_;
    bool sampled_ = false;
    glm::vec3 last_{0.0f};
    int32_t entries_ = 0;
    sf::LocalFrame tubeFrame_;  // the tube being sampled
};

}  // namespace sawfly
