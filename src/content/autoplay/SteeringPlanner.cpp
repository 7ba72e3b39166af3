/*
 * Chooses an x to steer to in two passes: the nearest enemy in the forward window sets the aim,
 * then the hazards in reach push it aside one after another. With no enemy in the window the aim
 * starts from the player's own x.
 */
#include "content/autoplay/SteeringPlanner.h"

#include <algorithm>
#include <cmath>

namespace sawfly {

bool SteeringPlanner::InHazardReach(glm::vec2 player, glm::vec2 hazard) const {
    const float ahead = hazard.y - player.y;
    // Hazards count over half the enemies' window: with the defaults, from 1.5 behind to just
    // under 14 ahead.
    return ahead >= -lookBehind && ahead < lookAhead * 0.5f;
}

float SteeringPlanner::TargetX(glm::vec2 player, const std::vector<glm::vec2>& enemies,
                               const std::vector<glm::vec2>& hazards, float range) const {
    float aim = player.x;
    float nearest = lookAhead;
    for (const glm::vec2& enemy : enemies) {
        const float ahead = enemy.y - player.y;
        if (ahead >= -lookBehind && ahead < nearest && std::abs(enemy.x) <= range + hazardClearance) {
            nearest = ahead;
            aim = enemy.x;
        }
    }
    aim = std::clamp(aim, -range, range);
    // Hazards are handled nearest first, so a closer one has the last word on the side taken.
    std::vector<glm::vec2> close;
    for (const glm::vec2& hazard : hazards) {
        if (InHazardReach(player, hazard))
            close.push_back(hazard);
    }
    // Descending y puts the farthest hazard first, so the nearest is applied last and its shift
    // stands.
    std::sort(close.begin(), close.end(), [](glm::vec2 a, glm::vec2 b) { return a.y > b.y; });
    for (const glm::vec2& hazard : close) {
        if (std::abs(aim - hazard.x) >= hazardClearance)
            continue;
        const float left = hazard.x - hazardClearance;
        const float right = hazard.x + hazardClearance;
        const bool leftFits = left >= -range;
        const bool rightFits = right <= range;
        const bool preferLeft = aim < hazard.x || (aim == hazard.x && player.x < hazard.x);
        // With range 5, a hazard at x 1 and the aim at 0.5, the sides are -1.6 and 3.6; both fit
        // and the aim is left of the hazard, so it becomes -1.6. When neither side fits, the aim
        // goes to the edge across the centre from the hazard.
        if (leftFits && (preferLeft || !rightFits))
            aim = left;
        else if (rightFits)
            aim = right;
        else
            aim = hazard.x < 0.0f ? range : -range;
    }
    return std::clamp(aim, -range, range);
}

}  // namespace sawfly
