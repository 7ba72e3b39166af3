#include "platform/physics/Collider.h"

#include "platform/base/EngineModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace sf {

SF_REGISTER(Collider, type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

RigidBody* Collider::attachedRigidBody() const {
    // Bodies enter the world through the engine's physics world: without it there are none.
    return EngineModule<PhysicsWorld>::Has() ? EngineModule<PhysicsWorld>::Get().AttachedBody(*this)
                                             : nullptr;
}

void Collider::OnEnable() {
    handle_ = EngineModule<PhysicsWorld>::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    EngineModule<PhysicsWorld>::Get().RemoveCollider(handle_);
    handle_ = {};
}

}  // namespace sf
