#include "platform/physics/Collider.h"

#include "platform/base/EngineModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sf {

SF_REGISTER(Collider, type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

RigidBody* Collider::attachedRigidBody() const {
    // Runs for every collider in every physics step: no allocation.
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body != nullptr && body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    handle_ = EngineModule<PhysicsWorld>::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    EngineModule<PhysicsWorld>::Get().RemoveCollider(handle_);
    handle_ = {};
}

}  // namespace sf
