/*
 * Copies the Multiplier field into the animator's float parameter of the same name once, at start.
 * Changing the field later does not reach the animator, and an object without an Animator throws.
 */
#include "effects/SetAnimationSpeed.h"

#include <stdexcept>
#include <string>

#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(SetAnimationSpeed, type) {
    type.Field("Multiplier", &SetAnimationSpeed::Multiplier);
}

void SetAnimationSpeed::OnStart() {
    sf::Animator* animator = GetComponent<sf::Animator>();
    if (animator == nullptr)
        throw std::runtime_error("SetAnimationSpeed on '" + sceneObject().name() +
                                 "': no Animator on the object");
    animator->SetFloat("Multiplier", Multiplier);
}

}  // namespace sawfly
