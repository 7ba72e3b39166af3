#include "platform/physics/Collider.h"

#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"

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
    handle_ = engine().physics().AddCollider(*this);
}

void Collider::OnDisable() {
    engine().physics().RemoveCollider(handle_);
    handle_ = {};
}

}  // namespace sf
