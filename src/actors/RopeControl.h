#pragma once

#include <cstdint>
#include <vector>

#include "actors/RopeSection.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"

namespace sf {
class Transform;
}

namespace sawfly {

// A rope of ropeSegmentsCount points under an anchor, simulated with Verlet integration and 20
// length-correction passes per physics step, whatever the game state. Each frame it draws the rope
// on the object's line renderer, carries the hanging object at the free end and turns it to face
// whatToLookAt. Everything is in world space.
class RopeControl : public sf::Component {
    SF_COMPONENT(RopeControl, sf::Component)

    // Anchor of the top end (scene data).
    sf::Ref<sf::Transform> whatTheRopeIsConnectedTo;
    // Carried at the free end (scene data).
    sf::Ref<sf::Transform> whatIsHangingFromTheRope;
    // Faced by the hanging object; may be absent.
    sf::Ref<sf::Transform> whatToLookAt;

private:
    sf::Ref<sf::LineRenderer> lineRenderer;
    // Index 0: the anchored top; last: the free end.
    std::vector<RopeSection> allRopeSections;

public:
    // Rest length between neighbouring points.
    float ropeSectionLength = 0.5f;
    // Points in the rope; at least 1.
    int32_t ropeSegmentsCount = 10;

    static constexpr int kStretchPasses = 20;
    // Units per second squared, applied as a velocity change of gravity x dt per step.
    static constexpr float kGravity = -9.81f;

    // Line renderer; the rope straight down from the anchor at rest length, at rest.
    void OnStart() override;
    void OnPhysicsStep() override;
    // DisplayRope, then place and turn the hanging object.
    void OnFrame() override;

    // Section 0 to the anchor, the others integrated, then the stretch passes.
    void UpdateRopeSimulation();
    // One top-down pass over neighbouring pairs, corrections seen by the next pair.
    void ImplementMaximumStretch();
    void DisplayRope();

    const std::vector<RopeSection>& sections() const { return allRopeSections; }
    // Replaces the simulated points (tests, restoring a saved rope).
    void SetSections(std::vector<RopeSection> sections) { allRopeSections = std::move(sections); }
};

}  // namespace sawfly
