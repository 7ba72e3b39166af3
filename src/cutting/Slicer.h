#pragma once

#include <array>
#include <memory>

#include "cutting/Plane.h"
#include "cutting/SliceWorkspace.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// Cuts a scene object's mesh in two and makes one new root object per half. Stateless: what a cut
// keeps between cuts lives in the caller's SliceWorkspace.
class Slicer {
public:
    // `plane` is in the local space of `objectToCut`, which needs a Sliceable (else
    // sf::UnsupportedOperationError, and nothing is created). Returns {positive half, negative half}:
    // named "{name}_positive" / "{name}_negative", on physics layer 7, with the cut object's tag,
    // materials and world placement, its world scale as their local scale, a copy of its marker's
    // IsSolid, ReverseWireTriangles and UseGravity, a box collider around the half's mesh and a rigid
    // body falling under gravity when the marker says so. A side with no triangles still gets its
    // half, with an empty mesh. The cut object itself is left alone; the caller destroys it.
    static std::array<sf::Ref<sf::SceneObject>, 2> Slice(const Plane& plane, sf::SceneObject& objectToCut);
    // The same, working in `workspace`: a caller that cuts again and again keeps one.
    static std::array<sf::Ref<sf::SceneObject>, 2> Slice(const Plane& plane, sf::SceneObject& objectToCut,
                                                         SliceWorkspace& workspace);

    // A new root object with a mesh holder, a mesh renderer with the source's materials, and a
    // marker copied from the source's; at the source's world placement, with its local scale and tag.
    static sf::SceneObject& CreateMeshSceneObject(sf::SceneObject& source);

    // Adds the box collider (sized to the mesh the object holds by now) and the rigid body.
    // `mesh` is not read.
    static void SetupCollidersAndRigidBodys(sf::SceneObject& half, const std::shared_ptr<sf::Mesh>& mesh,
                                            bool useGravity);

    static constexpr int kHalvesLayer = 7;
};

}  // namespace sawfly
