#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/world/ForceMode.h"
#include "platform/physics/world/PhysicsHandles.h"
#include "platform/scene/Component.h"

namespace sf {

// Makes its object (and the colliders below it that have no nearer body) one rigid body.
// Dynamic bodies are moved by the physics world, which writes their world placement back to the
// transform after each step; moving the transform meanwhile teleports the body (velocities kept).
// Kinematic bodies follow their transform (tweens, code) and push dynamic bodies out of the way.
// In the world while enabled and active in hierarchy.
class RigidBody final : public Component {
    SF_COMPONENT(RigidBody, Component)

    // Kilograms, > 0 (values below 1e-4 count as 1e-4).
    float mass = 1.0f;
    // Gravity is the world's (PhysicsWorld::gravity()).
    bool useGravity = true;
    bool isKinematic = false;

    // World space, metres per second. Zero while kinematic or out of the world.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World space, radians per second about each axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // No effect on kinematic bodies or out of the world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // The object's world placement. The Move variants place the body for the next physics step
    // (a kinematic body reaches it with the velocity that implies; a dynamic one is teleported).
    glm::vec3 position() const;
    glm::quat rotation() const;
    void MovePosition(const glm::vec3& worldPosition);
    void MoveRotation(const glm::quat& worldRotation);

    // Valid while the body is in the world.
    BodyHandle physicsHandle() const { return handle_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    BodyHandle handle_;
};

}  // namespace sf
