#include "platform/physics/RigidBody.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(RigidBody, type) {
    type.Field("mass", &RigidBody::mass)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic);
}

glm::vec3 RigidBody::velocity() const {
    return engine().physics().BodyVelocity(handle_);
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    engine().physics().SetBodyVelocity(handle_, velocity);
}

glm::vec3 RigidBody::angularVelocity() const {
    return engine().physics().BodyAngularVelocity(handle_);
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    engine().physics().SetBodyAngularVelocity(handle_, radiansPerSecond);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    engine().physics().AddBodyForce(handle_, force, mode);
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
    handle_ = engine().physics().AddBody(*this);
}

void RigidBody::OnDisable() {
    engine().physics().RemoveBody(handle_);
    handle_ = {};
}

}  // namespace sf
