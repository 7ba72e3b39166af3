/*
 * Turns one cuttable object into two new ones. The marker's options, the plane and the mesh go to
 * a SlicesMetadata worker, which supplies a mesh for each side; each mesh is then placed on a
 * fresh object that copies the source's look and placement. Collider and rigid body come last,
 * once mesh and scale are set. The source is only read.
 */
#include "cutting/Slicer.h"

#include "cutting/Sliceable.h"
#include "cutting/SlicesMetadata.h"
#include "platform/base/Errors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace sawfly {

std::array<sf::Ref<sf::SceneObject>, 2> Slicer::Slice(const Plane& plane, sf::SceneObject& objectToCut) {
    // This workspace lives for a single call, so its buffers are grown afresh for each cut.
    SliceWorkspace workspace;
    return Slice(plane, objectToCut, workspace);
}

std::array<sf::Ref<sf::SceneObject>, 2> Slicer::Slice(const Plane& plane, sf::SceneObject& objectToCut,
                                                      SliceWorkspace& workspace) {
    // An object without a mesh is cut as an empty mesh (two empty halves) rather than failing.
    static const sf::Mesh kNoMesh;
    const sf::MeshFilter* filter = objectToCut.GetComponent<sf::MeshFilter>();
    const sf::Mesh& mesh = filter != nullptr && filter->mesh != nullptr ? *filter->mesh : kNoMesh;

    const Sliceable* marker = objectToCut.GetComponent<Sliceable>();
    // Checked before any half is created, so the error leaves no stray objects in the scene.
    if (marker == nullptr) {
        throw sf::UnsupportedOperationError(
            "Cannot slice non sliceable object, add the sliceable script to the object or inherit from "
            "sliceable to "
            "support slicing");
    }
    // The worker keeps its lists in the workspace, so both meshes must be taken from it before
    // another cut starts on the same workspace.
    SlicesMetadata worker(plane, mesh, marker->IsSolid(), marker->ReverseWireTriangles(),
                          marker->ShareVertices(), marker->SmoothVertices(), workspace);

    sf::SceneObject& positive = CreateMeshSceneObject(objectToCut);
    positive.SetName(objectToCut.name() + "_positive");
    sf::SceneObject& negative = CreateMeshSceneObject(objectToCut);
    negative.SetName(objectToCut.name() + "_negative");

    const std::shared_ptr<sf::Mesh> positiveMesh = worker.PositiveSideMesh();
    const std::shared_ptr<sf::Mesh> negativeMesh = worker.NegativeSideMesh();
    positive.GetComponent<sf::MeshFilter>()->mesh = positiveMesh;
    negative.GetComponent<sf::MeshFilter>()->mesh = negativeMesh;

    // Replaces the local scale set by CreateMeshSceneObject. The halves are root objects and
    // inherit no parent scale: a source of local scale 1.5 under an unrotated parent of scale 2
    // needs 3 on each half to keep its size.
    const glm::vec3 worldScale = objectToCut.transform().lossyScale();
    positive.transform().SetLocalScale(worldScale);
    negative.transform().SetLocalScale(worldScale);
    positive.SetLayer(kHalvesLayer);
    negative.SetLayer(kHalvesLayer);

    // Must follow the mesh assignment above, because the box collider takes its size from the mesh
    // the half holds when it is added.
    SetupCollidersAndRigidBodys(positive, positiveMesh, marker->UseGravity());
    SetupCollidersAndRigidBodys(negative, negativeMesh, marker->UseGravity());
    return {sf::Ref<sf::SceneObject>(positive), sf::Ref<sf::SceneObject>(negative)};
}

sf::SceneObject& Slicer::CreateMeshSceneObject(sf::SceneObject& source) {
    sf::MeshRenderer* sourceRenderer = source.GetComponent<sf::MeshRenderer>();
    const std::vector<sf::AssetRef<sf::Material>> materials =
        sourceRenderer != nullptr ? sourceRenderer->materials() : std::vector<sf::AssetRef<sf::Material>>{};

    sf::SceneObject& half = sf::SceneObject::Create();
    half.AddComponent<sf::MeshFilter>();
    sf::MeshRenderer& renderer = half.AddComponent<sf::MeshRenderer>();
    Sliceable& marker = half.AddComponent<Sliceable>();
    // Slice has already ensured that the source has a marker; the test matters to direct callers,
    // whose halves then keep the default options. ShareVertices and SmoothVertices are not carried
    // over, so a half that is cut again uses their defaults, both false.
    if (const Sliceable* sourceMarker = source.GetComponent<Sliceable>()) {
        marker.SetIsSolid(sourceMarker->IsSolid());
        marker.SetReverseWireTriangles(sourceMarker->ReverseWireTriangles());
        marker.SetUseGravity(sourceMarker->UseGravity());
    }
    renderer.sharedMaterials = materials;

    // The scale is local but rotation and position are the source's world values, so a source
    // under a scaled parent gets its full size only from the later step in Slice.
    half.transform().SetLocalScale(source.transform().localScale());
    half.transform().SetRotation(source.transform().rotation());
    half.transform().SetPosition(source.transform().position());
    half.SetTag(source.tag());
    return half;
}

void Slicer::SetupCollidersAndRigidBodys(sf::SceneObject& half, const std::shared_ptr<sf::Mesh>& /*mesh*/,
                                         bool useGravity) {
    half.AddComponent<sf::BoxCollider>();
    sf::RigidBody& body = half.AddComponent<sf::RigidBody>();
    body.useGravity = useGravity;
}

}  // namespace sawfly
