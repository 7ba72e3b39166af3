#include "cutting/CutterMethod.h"

#include <stdexcept>
#include <string>

#include "core/ICanKill.h"
#include "core/IContainCrystal.h"
#include "core/IContainEnergy.h"
#include "core/IHasEnergy.h"
#include "core/IKillable.h"
#include "cutting/MeshInformation.h"
#include "cutting/Slicer.h"
#include "finale/Collectables.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"

namespace sawfly {

namespace {

// A blade that only grazes an object (the trigger boxes overlapped, but the plane through the tip
// misses the rounded mesh) would leave one half empty and the other whole: the cut then goes
// through the middle of the mesh with the sweep's orientation, so what was cut falls in two.
// A plane without a normal (a sweep along the blade's own edge) is kept as it is.
Plane ThroughTheMeshIfItMisses(const Plane& plane, const sf::SceneObject& object) {
    const sf::MeshFilter* filter = object.GetComponent<sf::MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr || filter->mesh->vertices().empty() ||
        plane.normal == glm::vec3(0.0f)) {
        return plane;
    }
    bool above = false;
    bool below = false;
    for (const glm::vec3& vertex : filter->mesh->vertices()) {
        (plane.GetSide(vertex) ? above : below) = true;
        if (above && below) {
            return plane;
        }
    }
    return Plane::FromNormalAndPoint(plane.normal, filter->mesh->bounds().center);
}

}  // namespace

SF_REGISTER(CutterMethod, type) {
    type.Field("_blade", &CutterMethod::_blade)
        .Field("_tip", &CutterMethod::_tip)
        .Field("_base", &CutterMethod::_base)
        .Field("_trailFrameLength", &CutterMethod::_trailFrameLength, sf::FieldRange{0, 1000})
        .Field("_forceAppliedToCut", &CutterMethod::_forceAppliedToCut);
}

glm::vec3 CutterMethod::WorldPositionOf(const sf::Ref<sf::SceneObject>& marker, const char* field) const {
    const sf::SceneObject* object = marker.Get();
    if (object == nullptr) {
        throw std::runtime_error("CutterMethod on '" + sceneObject().name() + "': " + field + " is not set");
    }
    return object->transform().position();
}

void CutterMethod::OnStart() {
    _mesh = std::make_shared<sf::Mesh>();
    const size_t entries = _trailFrameLength > 0 ? static_cast<size_t>(_trailFrameLength) * NUM_VERTICES : 0;
    _vertices.assign(entries, glm::vec3(0.0f));
    _triangles.assign(entries, 0);
    _previousTipPosition = WorldPositionOf(_tip, "_tip");
    _previousBasePosition = WorldPositionOf(_base, "_base");
}

void CutterMethod::OnLateFrame() {
    // A ring shorter than one block (a trail length below 1) records nothing.
    if (_vertices.size() < static_cast<size_t>(NUM_VERTICES))
        return;
    // The ring also wraps where the arrays end, should _trailFrameLength change after the start hook.
    if (_frameCount == _trailFrameLength * NUM_VERTICES || _frameCount < 0 ||
        static_cast<size_t>(_frameCount) + NUM_VERTICES > _vertices.size()) {
        _frameCount = 0;
    }

    const glm::vec3 tip = WorldPositionOf(_tip, "_tip");
    const glm::vec3 base = WorldPositionOf(_base, "_base");
    const glm::vec3 previousTip = _previousTipPosition;
    const glm::vec3 previousBase = _previousBasePosition;
    // Two triangles over the quadrilateral swept since the last frame, each also in reverse, so the
    // strip shows from both sides: (B, T, PT), (B, PT, T), (PT, B, PB), (PT, PB, B).
    const glm::vec3 block[NUM_VERTICES] = {base,        tip,  previousTip,  base,        previousTip,  tip,
                                           previousTip, base, previousBase, previousTip, previousBase, base};
    const auto first = static_cast<size_t>(_frameCount);
    for (size_t k = 0; k < static_cast<size_t>(NUM_VERTICES); ++k) {
        _vertices[first + k] = block[k];
        _triangles[first + k] = _frameCount + static_cast<int32_t>(k);
    }
    _mesh->CopyVertices(_vertices);
    _mesh->CopyTriangles(_triangles);

    _previousTipPosition = WorldPositionOf(_tip, "_tip");
    _previousBasePosition = WorldPositionOf(_base, "_base");
    _frameCount += NUM_VERTICES;
}

bool CutterMethod::IsBladeTrigger(const sf::Collider& own) const {
    const sf::SceneObject* blade = _blade.Get();
    if (blade == nullptr) {
        throw std::runtime_error("CutterMethod on '" + sceneObject().name() + "': _blade is not set");
    }
    if (!own.isTrigger)
        return false;
    for (const sf::Transform* t = &own.transform(); t != nullptr; t = t->parent()) {
        if (&t->sceneObject() == blade)
            return true;
    }
    return false;
}

void CutterMethod::OnColliderOverlapBegin(sf::Collider& own, sf::Collider& other) {
    if (IsBladeTrigger(own))
        OnOverlapBegin(other);
}

void CutterMethod::OnColliderOverlapEnd(sf::Collider& own, sf::Collider& other) {
    if (IsBladeTrigger(own))
        OnOverlapEnd(other);
}

void CutterMethod::OnOverlapBegin(sf::Collider& /*other*/) {
    _triggerEnterTipPosition = WorldPositionOf(_tip, "_tip");
    _triggerEnterBasePosition = WorldPositionOf(_base, "_base");
}

Plane CutterMethod::CutPlane(const glm::vec3& enterTip, const glm::vec3& enterBase, const glm::vec3& exitTip,
                             const sf::Transform& object, glm::vec3& localNormal) {
    const glm::vec3 side1 = exitTip - enterTip;
    const glm::vec3 side2 = exitTip - enterBase;
    const glm::vec3 worldNormal = sf::NormalizeSafe(glm::cross(side1, side2));

    // Row i of the transpose is column i of the matrix (glm indexes columns first). The transpose
    // rather than the inverse: normalising afterwards removes the scale.
    const glm::mat4 m = object.localToWorldMatrix();
    const glm::vec4 n(worldNormal, 0.0f);
    glm::vec3 carried;
    for (int i = 0; i < 3; ++i) {
        carried[i] = m[i][0] * n.x + m[i][1] * n.y + m[i][2] * n.z + m[i][3] * n.w;
    }
    localNormal = sf::NormalizeSafe(carried);

    const glm::vec3 localPoint = object.InverseTransformPoint(enterTip);
    Plane plane = Plane::FromNormalAndPoint(localNormal, localPoint);
    if (Plane::Dot(sf::kUp, localNormal) < 0.0f)
        plane = plane.flipped();
    return plane;
}

void CutterMethod::OnOverlapEnd(sf::Collider& other) {
    _triggerExitTipPosition = WorldPositionOf(_tip, "_tip");
    sf::SceneObject& exiting = other.sceneObject();
    glm::vec3 localNormal;
    const Plane plane = CutPlane(_triggerEnterTipPosition, _triggerEnterBasePosition, _triggerExitTipPosition,
                                 exiting.transform(), localNormal);

    sf::SceneObject& self = sceneObject();
    if (IKillable* killable = exiting.GetComponent<IKillable>()) {
        float score = killable->KillingPoints();
        if (IContainCrystal* crystal = exiting.GetComponent<IContainCrystal>()) {
            score += crystal->CrystalScore();
            crystal->PlayCrystalCollectAnimation();
        }
        if (ICanKill* killer = self.GetComponent<ICanKill>())
            killer->Kill(score);
    }
    if (IContainEnergy* energy = exiting.GetComponent<IContainEnergy>()) {
        if (IHasEnergy* store = self.GetComponent<IHasEnergy>())
            store->ReplenishEnergy(energy->EnergyAmount());
    }
    if (Collectables* collectable = exiting.GetComponent<Collectables>())
        collectable->ExecuteCollectable(self);
    if (MeshInformation* information = exiting.GetComponent<MeshInformation>())
        information->Switch();
    OBJECT_CUT.Raise(exiting);

    const auto halves = Slicer::Slice(ThroughTheMeshIfItMisses(plane, exiting), exiting, _sliceWorkspace);
    sf::SceneObject::Destroy(exiting);
    if (sf::SceneObject* pushed = halves[1].Get()) {
        if (sf::RigidBody* body = pushed->GetComponent<sf::RigidBody>()) {
            const glm::vec3 force(localNormal.x, localNormal.y + _forceAppliedToCut, localNormal.z);
            body->AddForce(force, sf::ForceMode::Impulse);
        }
    }
}

}  // namespace sawfly
