/*
 * Passes a body's velocity and force calls on to the PhysicsWorld, and its placement calls to the
 * object's transform. The link to the world is the handle kept between OnEnable and OnDisable. A
 * move therefore changes nothing in the simulation until the world next reads the transform, while
 * a velocity set here reaches the simulated body at once.
 */
#include "platform/physics/RigidBody.h"

#include "platform/base/EngineModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(RigidBody, type) {
    type.Field("mass", &RigidBody::mass)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic);
}

glm::vec3 RigidBody::velocity() const {
    return EngineModule<PhysicsWorld>::Get().BodyVelocity(handle_);
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    EngineModule<PhysicsWorld>::Get().SetBodyVelocity(handle_, velocity);
}

glm::vec3 RigidBody::angularVelocity() const {
    return EngineModule<PhysicsWorld>::Get().BodyAngularVelocity(handle_);
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    EngineModule<PhysicsWorld>::Get().SetBodyAngularVelocity(handle_, radiansPerSecond);
}

// Hands over the component rather than the handle, so the world can take the mass field as it
// stands now.
void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    EngineModule<PhysicsWorld>::Get().AddBodyForce(*this, force, mode);
}

glm::vec3 RigidBody::position() const {
    return transform().position();
}

glm::quat RigidBody::rotation() const {
    return transform().rotation();
}

void RigidBody::MovePosition(const glm::vec3& worldPosition) {
    transform().SetPosition(worldPosition);
}

void RigidBody::MoveRotation(const glm::quat& worldRotation) {
    transform().SetRotation(worldRotation);
}

void RigidBody::OnEnable() {
    handle_ = EngineModule<PhysicsWorld>::Get().AddBody(*this);
}

void RigidBody::OnDisable() {
    EngineModule<PhysicsWorld>::Get().RemoveBody(handle_);
    // With a null handle, later velocity reads give zero and writes do nothing.
    handle_ = {};
}

}  // namespace sf
