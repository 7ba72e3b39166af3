/*
 * Each frame, passes the followed object's movement along local z on to this object and leaves its
 * x and y alone.
 */
#include "actors/CameraFollow.h"

#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(CameraFollow, type) {
    type.Field("TargetToFollow", &CameraFollow::TargetToFollow);
}

void CameraFollow::OnFrame() {
    const sf::Transform* target = TargetToFollow.Get();
    if (target == nullptr) {
        return;
    }
    BeforeChange = target->localPosition().z;
    // AfterChange still holds the previous z here: 4 then 4.5 gives 0.5.
    DeltaChange = BeforeChange - AfterChange;
    AfterChange = target->localPosition().z;
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.0f, 0.0f, DeltaChange));
}

}  // namespace sawfly
