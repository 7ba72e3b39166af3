/*
 * Moves an object at constant speed along a chain of waypoints and on to a final point beyond
 * them. OnStart picks the first target and fixes the height and the final point; OnFrame then
 * spends each frame's travel distance on the path while the game is playing. Both index the same
 * chain, so its children must keep their number and order after the start.
 */
#include "content/game/CarrotMover.h"

#include <glm/geometric.hpp>

#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(CarrotMover, type) {
    type.Field("Waypoints", &CarrotMover::Waypoints)
        .Field("Speed", &CarrotMover::Speed)
        .Field("RunOut", &CarrotMover::RunOut);
}

void CarrotMover::OnStart() {
    GC = &GameController::Instance();
    const sf::SceneObject* chain = Waypoints.Get();
    const size_t count = chain != nullptr ? chain->childCount() : 0;
    const glm::vec3 start = transform().position();
    height_ = start.y;
    // Stays at the count when no waypoint lies ahead, which sends the carrot straight to the
    // run-out point.
    next_ = count;
    for (size_t i = 0; i < count; ++i) {
        if (chain->child(i).transform().position().z > start.z) {
            next_ = i;
            break;
        }
    }
    // The run-out continues the last leg; with fewer than two waypoints it continues straight ahead.
    glm::vec3 last = count > 0 ? chain->child(count - 1).transform().position() : start;
    glm::vec3 before = count > 1 ? chain->child(count - 2).transform().position() : last - glm::vec3(0, 0, 1);
    glm::vec3 leg = last - before;
    const float length = glm::length(leg);
    // Two last waypoints at the same place give no direction, so forward z stands in and the
    // division by zero is avoided. With waypoints at z 10 and 20 and a RunOut of 30, the end is z
    // 50.
    leg = length > 0.00001f ? leg / length : glm::vec3(0.0f, 0.0f, 1.0f);
    runOutPoint_ = last + leg * RunOut;
}

void CarrotMover::OnFrame() {
    const GameController* gc = GC.Get();
    if (arrived_ || gc == nullptr || gc->currentGameState != GameState::PLAYING) {
        return;
    }
    const sf::SceneObject* chain = Waypoints.Get();
    const size_t count = chain != nullptr ? chain->childCount() : 0;
    float budget = Speed * engine().time().deltaTime();
    glm::vec3 at = transform().position();
    // A fast carrot may pass several close waypoints in one frame.
    while (budget > 0.0f) {
        // An index of count is the run-out point, so only a larger one means that point has been
        // reached.
        if (next_ > count) {
            arrived_ = true;
            break;
        }
        glm::vec3 goal = next_ < count ? chain->child(next_).transform().position() : runOutPoint_;
        goal.y = height_;
        const glm::vec3 offset = goal - at;
        const float distance = glm::length(offset);
        // Reaching a goal carries the rest of the budget over to the next leg, so corners cost no
        // speed. A goal at distance zero is also taken here, which keeps the division below from
        // meeting zero.
        if (distance <= budget) {
            at = goal;
            budget -= distance;
            ++next_;
        } else {
            at += offset * (budget / distance);
            budget = 0.0f;
        }
    }
    transform().SetPosition(at);
}

}  // namespace sawfly
