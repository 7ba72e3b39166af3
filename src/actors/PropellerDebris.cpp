/*
 * Turns a model into a short-lived flying copy that spins, falls, shrinks and finally destroys
 * itself. Launch builds the copy from the model's world placement, mesh and materials and sets its
 * starting motion; OnFrame then advances it until kLifetime. The model itself is only read, so
 * hiding it is up to the caller.
 */
#include "actors/PropellerDebris.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(PropellerDebris, type) {
    type.Field("velocity", &PropellerDebris::velocity)
        .Field("shaftSpin", &PropellerDebris::shaftSpin)
        .Field("tumble", &PropellerDebris::tumble)
        .Field("tumbleAxis", &PropellerDebris::tumbleAxis)
        .Field("age", &PropellerDebris::age);
}

PropellerDebris* PropellerDebris::Launch(const sf::SceneObject& model, glm::vec3 droneCentre) {
    const sf::MeshFilter* filter = model.GetComponent<sf::MeshFilter>();
    const sf::MeshRenderer* renderer = model.GetComponent<sf::MeshRenderer>();
    // Checked before the copy is created, so a model without a mesh or renderer leaves no empty
    // object behind.
    if (filter == nullptr || !filter->mesh || renderer == nullptr)
        return nullptr;
    const sf::Transform& from = model.transform();
    sf::SceneObject& copy = model.scene().CreateObject(model.name() + " (lost)");
    sf::Transform& placement = copy.transform();
    placement.SetPosition(from.position());
    placement.SetRotation(from.rotation());
    placement.SetLocalScale(from.lossyScale());
    copy.AddComponent<sf::MeshFilter>().mesh = filter->mesh;
    sf::MeshRenderer& drawn = copy.AddComponent<sf::MeshRenderer>();
    drawn.sharedMaterials = renderer->sharedMaterials;

    // Away from the drone's centre in the horizontal plane; straight sideways for a centred one.
    glm::vec3 away = from.position() - droneCentre;
    away.y = 0.0f;
    const float length = std::sqrt(away.x * away.x + away.z * away.z);
    // An offset of (3, 1, 4) loses its height, has length 5 and becomes (0.6, 0, 0.8). The
    // threshold avoids dividing by a length near zero.
    away = length > 0.00001f ? away / length : from.right();
    PropellerDebris& debris = copy.AddComponent<PropellerDebris>();
    debris.velocity = away * kAwaySpeed + glm::vec3(0.0f, kUpSpeed, 0.0f);
    debris.shaftSpin = kShaftSpin;
    debris.tumble = kTumble;
    // A horizontal axis at right angles to the flight: (0.6, 0, 0.8) gives (0.8, 0, -0.6). It is
    // zero only if away is vertical, which right() can be on a tipped model.
    debris.tumbleAxis = glm::vec3(away.z, 0.0f, -away.x);
    if (debris.tumbleAxis == glm::vec3(0.0f))
        debris.tumbleAxis = glm::vec3(1.0f, 0.0f, 0.0f);
    // Shrinking scales this stored size each frame; scaling the current size instead would
    // compound.
    debris.startScale_ = placement.localScale();
    return &debris;
}

void PropellerDebris::OnFrame() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f)
        return;
    age += dt;
    if (age >= kLifetime) {
        sf::SceneObject::Destroy(sceneObject());
        return;
    }
    sf::Transform& placement = transform();
    velocity.y -= kGravity * dt;
    placement.SetPosition(placement.position() + velocity * dt);
    const glm::quat shaft = glm::angleAxis(glm::radians(shaftSpin * dt), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(glm::radians(tumble * dt), tumbleAxis);
    // The left factor tumbles the copy about a world axis, while the right factor spins it about
    // its own y axis.
    placement.SetRotation(roll * placement.rotation() * shaft);
    const float left = kLifetime - age;
    // Full size until the last kShrinkSeconds, then linear: with half of that time left, the copy
    // is at half size.
    const float shrink = left < kShrinkSeconds ? left / kShrinkSeconds : 1.0f;
    placement.SetLocalScale(startScale_ * shrink);
}

}  // namespace sawfly
