#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "cutting/Plane.h"
#include "cutting/SliceWorkspace.h"
#include "platform/base/Event.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// Watches the saw's blade, on the player object (the one carrying the player state, whose score
// and energy abilities it uses). Every frame it records the strip swept by the cutting edge, from
// `_base` to `_tip`, into a ring of triangles in world space (the trail mesh); when an object leaves
// the blade's trigger volume it builds the cut plane from where the tip and base entered and where
// the tip left, awards the cut, slices the object in two, destroys it and knocks the negative half
// away. The player's body reports the overlaps of all its colliders here; only those of the blade's
// trigger volumes (trigger colliders on `_blade` or below it) count, so the player's own box cuts
// nothing.
class CutterMethod : public sf::Component {
    SF_COMPONENT(CutterMethod, sf::Component)

    // Vertices (and triangle indices) written into the trail per frame.
    static constexpr int NUM_VERTICES = 12;

    // Scene data.
    // The blade itself: its trigger colliders (on it or below it) are the ones that cut.
    sf::Ref<sf::SceneObject> _blade;
    // Outer and inner end of the cutting edge.
    sf::Ref<sf::SceneObject> _tip;
    sf::Ref<sf::SceneObject> _base;
    // Frames the trail ring holds (at least 1 for a trail to be recorded).
    int32_t _trailFrameLength = 3;
    // Upward share of the impulse given to the knocked-away half.
    float _forceAppliedToCut = 3.0f;

    // State. The trail mesh, in world coordinates; owned here and shown by nothing.
    std::shared_ptr<sf::Mesh> _mesh;
    // _trailFrameLength x NUM_VERTICES entries each, allocated at start and rewritten in place.
    std::vector<glm::vec3> _vertices;
    std::vector<int32_t> _triangles;
    // First vertex of the block written this frame: 0, 12, 24, ... wrapping at the ring's length.
    int32_t _frameCount = 0;
    // World positions of _tip and _base at the end of the previous late-frame hook.
    glm::vec3 _previousTipPosition{0.0f};
    glm::vec3 _previousBasePosition{0.0f};
    // World positions at the most recent overlap begin (of any collider) and end.
    glm::vec3 _triggerEnterTipPosition{0.0f};
    glm::vec3 _triggerEnterBasePosition{0.0f};
    glm::vec3 _triggerExitTipPosition{0.0f};
    // Kept from cut to cut, so a cut's time does not depend on the heap.
    SliceWorkspace _sliceWorkspace;

    // Raised for every object the blade cuts, after its awards and before it is sliced and destroyed,
    // with that object (handlers must not keep it). For sound, particles and the autoplay's count.
    static inline sf::Event<sf::SceneObject&> OBJECT_CUT;

    void OnStart() override;
    void OnLateFrame() override;
    // The physics world's hooks: they pass on the events of the blade's trigger volumes to the two
    // below and drop the rest. An unset _blade is an error naming the object and field.
    void OnColliderOverlapBegin(sf::Collider& own, sf::Collider& other) override;
    void OnColliderOverlapEnd(sf::Collider& own, sf::Collider& other) override;
    // The blade's trigger volume began to overlap `other`: records the enter positions.
    void OnOverlapBegin(sf::Collider& other) override;
    // Awards points (kill points plus crystal), energy, a collectable's effect, then switches the object to
    // its static mesh, slices it, destroys it and pushes halves[1]. An object that cannot be sliced ends the
    // hook with the slicer's error after the awards.
    void OnOverlapEnd(sf::Collider& other) override;

    // The cut plane in the local space of `object` through enter tip `enterTip` (its normal from
    // the blade's sweep: cross(exitTip - enterTip, exitTip - enterBase), carried into local space
    // with the transpose of the local-to-world matrix), flipped so that its normal's y is not
    // negative. `localNormal` receives the unflipped local normal.
    static Plane CutPlane(const glm::vec3& enterTip, const glm::vec3& enterBase, const glm::vec3& exitTip,
                          const sf::Transform& object, glm::vec3& localNormal);

    // True when `own` is a trigger collider on _blade or one of its descendants.
    bool IsBladeTrigger(const sf::Collider& own) const;

private:
    glm::vec3 WorldPositionOf(const sf::Ref<sf::SceneObject>& marker, const char* field) const;
};

}  // namespace sawfly
