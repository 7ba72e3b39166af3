/*
 * Tracks cut halves from first sight to removal. Each physics step first drops records of halves
 * that are gone, then scans the scene's root objects, gets or makes a record for each half,
 * updates its still time and destroys it when a limit is reached. A destroyed half keeps its
 * record until the next step's clean-up.
 */
#include "content/game/HalvesKeeper.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(HalvesKeeper, type) {
    type.Field("Anchor", &HalvesKeeper::Anchor)
        .Field("HalvesLayer", &HalvesKeeper::HalvesLayer)
        .Field("StillSeconds", &HalvesKeeper::StillSeconds)
        .Field("TumbleSpeed", &HalvesKeeper::TumbleSpeed)
        .Field("StillSpeed", &HalvesKeeper::StillSpeed)
        .Field("StillTurn", &HalvesKeeper::StillTurn)
        .Field("LowestY", &HalvesKeeper::LowestY)
        .Field("MaxDistance", &HalvesKeeper::MaxDistance);
}

// The returned reference points into the vector, so it is valid only until the next record is
// added or erased. The spin is set only when the record is made, leaving later turning to the
// physics.
HalvesKeeper::Watched& HalvesKeeper::WatchedFor(sf::SceneObject& half, sf::RigidBody& body) {
    for (Watched& w : watched_) {
        if (w.half.Get() == &half)
            return w;
    }
    const glm::vec3 velocity = body.velocity();
    if (TumbleSpeed > 0.0f && glm::length(velocity) > StillSpeed) {
        // Across the flight; a straight-up flight rolls about the half's own right axis.
        glm::vec3 axis = glm::cross(sf::kUp, velocity);
        axis = glm::length(axis) > 0.00001f ? glm::normalize(axis) : half.transform().right();
        body.SetAngularVelocity(axis * TumbleSpeed);
    }
    watched_.push_back(Watched{sf::Ref<sf::SceneObject>(half), 0.0f});
    return watched_.back();
}

bool HalvesKeeper::OutOfPlay(const sf::SceneObject& half) const {
    const glm::vec3 position = half.transform().position();
    if (position.y < LowestY)
        return true;
    const sf::SceneObject* anchor = Anchor.Get();
    return anchor != nullptr && glm::length(position - anchor->transform().position()) > MaxDistance;
}

void HalvesKeeper::OnPhysicsStep() {
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [](const Watched& w) { return !w.half || w.half->destroyPending(); }),
                   watched_.end());
    const float step = engine().time().fixedDeltaTime();
    for (sf::SceneObject* root : sceneObject().scene().rootObjects()) {
        if (root->layer() != HalvesLayer || root->destroyPending())
            continue;
        sf::RigidBody* body = root->GetComponent<sf::RigidBody>();
        if (body == nullptr)
            continue;
        Watched& watched = WatchedFor(*root, *body);
        const bool still =
            glm::length(body->velocity()) <= StillSpeed && glm::length(body->angularVelocity()) <= StillTurn;
        // One moving step resets the time, so separate short rests do not add up. At a step of
        // 0.02 s, 3 seconds takes about 150 still steps in a row.
        watched.stillFor = still ? watched.stillFor + step : 0.0f;
        if (OutOfPlay(*root) || watched.stillFor >= StillSeconds)
            sf::SceneObject::Destroy(*root);
    }
}

}  // namespace sawfly
