/*
 * Starts a routine that draws and logs a point, then writes the object's local position 25 times,
 * waiting 0.02 s after each write, about half a second in all.
 */
#include "actors/RandomSmoothMovement.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(RandomSmoothMovement, type) {
    type.Field("newDestinationForTarget", &RandomSmoothMovement::newDestinationForTarget);
}

namespace {

constexpr int kPasses = 25;
constexpr float kPassSeconds = 0.02f;
constexpr float kGoal = 10.0f;

}  // namespace

void RandomSmoothMovement::OnStart() {
    StartRoutine(Move());
}

sf::Routine RandomSmoothMovement::Move() {
    newDestinationForTarget = glm::vec3(engine().random().Value() * 10.0f, 1.0f, 3.0f);
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", newDestinationForTarget.x,
                  newDestinationForTarget.y, newDestinationForTarget.z);
    sf::DebugLog::Log(text);
    for (int step = 0; step < kPasses; ++step) {
        // Step 0 gives t = 0, which keeps x and y. Later steps are clamped to t = 1, so from x = 4
        // the sum is 4 + 6 * 1 = 10.
        const float t = std::clamp(static_cast<float>(step), 0.0f, 1.0f);
        const glm::vec3 p = transform().localPosition();
        transform().SetLocalPosition(glm::vec3(p.x + (kGoal - p.x) * t, p.y + (kGoal - p.y) * t, 0.0f));
        co_await sf::Wait(kPassSeconds);
    }
}

}  // namespace sawfly
