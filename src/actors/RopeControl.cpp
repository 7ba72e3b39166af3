/*
 * Simulates a hanging rope as a row of points and shows the result. The start hook lays the points
 * out below the anchor. Each physics step then moves them and restores their spacing, and each
 * frame reads them to draw the line and place the hanging object. The point list is the only link
 * between the two rhythms: frames never change it, so several frames between two physics steps
 * show the same rope.
 */
#include "actors/RopeControl.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(RopeControl, type) {
    type.Field("whatTheRopeIsConnectedTo", &RopeControl::whatTheRopeIsConnectedTo)
        .Field("whatIsHangingFromTheRope", &RopeControl::whatIsHangingFromTheRope)
        .Field("whatToLookAt", &RopeControl::whatToLookAt)
        .Field("ropeSectionLength", &RopeControl::ropeSectionLength)
        .Field("ropeSegmentsCount", &RopeControl::ropeSegmentsCount, sf::FieldRange{0, 1000})
        .Operation("UpdateRopeSimulation", &RopeControl::UpdateRopeSimulation)
        .Operation("ImplementMaximumStretch", &RopeControl::ImplementMaximumStretch)
        .Operation("DisplayRope", &RopeControl::DisplayRope);
}

namespace {

constexpr float kLineWidth = 0.2f;

}  // namespace

void RopeControl::OnStart() {
    lineRenderer = GetComponent<sf::LineRenderer>();
    const sf::Transform* anchor = whatTheRopeIsConnectedTo.Get();
    if (anchor == nullptr) {
        throw std::runtime_error("RopeControl on '" + sceneObject().name() +
                                 "': whatTheRopeIsConnectedTo is not set");
    }
    // Each point starts with pos equal to oldPos, so the rope has no initial velocity. With length
    // 0.5 and an anchor at y = 10 the points lie at 10, 9.5, 9 and so on. A count of 0 leaves the
    // list empty, which the other methods check for.
    glm::vec3 p = anchor->position();
    for (int32_t i = 0; i < ropeSegmentsCount; ++i) {
        allRopeSections.emplace_back(p);
        p.y = p.y - ropeSectionLength;
    }
}

void RopeControl::OnPhysicsStep() {
    UpdateRopeSimulation();
}

void RopeControl::OnFrame() {
    DisplayRope();
    sf::Transform* hanging = whatIsHangingFromTheRope.Get();
    if (hanging == nullptr || allRopeSections.empty()) {
        return;
    }
    // Position comes before rotation, because the direction to the target depends on where the
    // object hangs in this frame.
    hanging->SetPosition(allRopeSections.back().pos);
    if (const sf::Transform* lookAt = whatToLookAt.Get()) {
        hanging->LookAt(lookAt->position(), sf::kUp);
    }
}

void RopeControl::UpdateRopeSimulation() {
    const sf::Transform* anchor = whatTheRopeIsConnectedTo.Get();
    if (anchor == nullptr || allRopeSections.empty()) {
        return;
    }
    const float dt = engine().time().fixedDeltaTime();
    // The top point is pinned here and skipped by the loop below, so it follows the anchor exactly
    // and gains no velocity of its own.
    allRopeSections[0].pos = anchor->position();
    // Gravity enters once per step as gravity x dt of extra displacement (a velocity change), not
    // gravity x dt squared; the rope's feel is tuned to that.
    const glm::vec3 fall(0.0f, kGravity * dt, 0.0f);
    for (size_t i = 1; i < allRopeSections.size(); ++i) {
        RopeSection& section = allRopeSections[i];
        // Velocity is not stored but read from the last two positions. The stretch passes change
        // pos after oldPos is saved, so their corrections also become part of the next step's
        // velocity. At a step of 0.02 s, gravity adds -0.1962 to y each time.
        const glm::vec3 velocity = section.pos - section.oldPos;
        section.oldPos = section.pos;
        section.pos = section.pos + velocity + fall;
    }
    // Correcting one pair disturbs its neighbour, so a single pass leaves errors behind; repeated
    // passes spread them along the rope.
    for (int pass = 0; pass < kStretchPasses; ++pass) {
        ImplementMaximumStretch();
    }
}

void RopeControl::ImplementMaximumStretch() {
    // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size below zero.
    for (size_t i = 0; i + 1 < allRopeSections.size(); ++i) {
        RopeSection& top = allRopeSections[i];
        RopeSection& bottom = allRopeSections[i + 1];
        const float dist = glm::length(top.pos - bottom.pos);
        const float err = std::fabs(dist - ropeSectionLength);
        glm::vec3 dir;
        // The direction is the way the bottom point must move: towards the top when the pair is
        // too far apart, away from it when too close. At exact length there is nothing to correct.
        if (dist > ropeSectionLength) {
            dir = sf::NormalizeSafe(top.pos - bottom.pos);
        } else if (dist < ropeSectionLength) {
            dir = sf::NormalizeSafe(bottom.pos - top.pos);
        } else {
            continue;
        }
        const glm::vec3 change = dir * err;
        // The first pair's top is the anchor and must not move, so the bottom takes the whole
        // correction. With rest length 0.5 and distance 0.7 the error is 0.2: the bottom moves 0.2
        // in the first pair, while in later pairs both points move 0.1 towards each other.
        if (i == 0) {
            bottom.pos = bottom.pos + change;
        } else {
            bottom.pos = bottom.pos + change * 0.5f;
            top.pos = top.pos - change * 0.5f;
        }
    }
}

void RopeControl::DisplayRope() {
    sf::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) {
        return;
    }
    line->startWidth = kLineWidth;
    line->endWidth = kLineWidth;
    std::vector<glm::vec3> points;
    points.reserve(allRopeSections.size());
    for (const RopeSection& section : allRopeSections) {
        points.push_back(section.pos);
    }
    line->SetPositions(std::move(points));
}

}  // namespace sawfly
