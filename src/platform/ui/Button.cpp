/*
 * Runs a button's click actions and animates its pressed look. Click walks a copy of the binding
 * list, and each binding resolves its target to a component operation or to one of two scene
 * object operations; the class-wide event follows. Separately, SetPressed, OnFrame and OnDisable
 * drive a single number, the look, which ShowLook turns into a Transform scale and a tint on the
 * graphics below. The rest scale is captured as the look leaves rest, so every look has to end in
 * ShowLook(0) to give it back.
 */
#include "platform/ui/Button.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/Errors.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"

namespace sf {

// Registering Click as an operation lets a binding name it, so one button's list can click another
// button.
SF_REGISTER(Button, type) {
    type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    type.Operation("Click", &Button::Click);
}

OperationArg ButtonBinding::Argument() const {
    switch (argument) {
        case BindingArgument::Bool:
            return boolValue;
        case BindingArgument::Int:
            return intValue;
        case BindingArgument::Float:
            return floatValue;
        case BindingArgument::String:
            return stringValue;
        case BindingArgument::None:
            break;
    }
    // None, or a number that matches no enumerator, ends up here as an empty argument.
    return std::monostate{};
}

void ButtonBinding::Invoke() const {
    Object* object = target.Get();
    if (object == nullptr) {
        throw std::runtime_error("binding '" + operation + "': its target is gone");
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        component->CallOperation(operation, Argument());
        return;
    }
    auto* sceneObject = dynamic_cast<SceneObject*>(object);
    if (sceneObject == nullptr) {
        throw std::invalid_argument("binding '" + operation +
                                    "': the target is neither an object nor a component");
    }
    if (operation == "SetActive") {
        // Kept in a local because get_if returns a pointer into the variant. The type must match
        // exactly: an Int argument of 1 is rejected, not read as true.
        const OperationArg arg = Argument();
        const bool* active = std::get_if<bool>(&arg);
        if (active == nullptr) {
            throw std::invalid_argument("binding 'SetActive' on '" + sceneObject->name() +
                                        "' needs a bool argument");
        }
        sceneObject->SetActive(*active);
    } else if (operation == "Destroy") {
        SceneObject::Destroy(*sceneObject);
    } else {
        throw std::invalid_argument("scene object '" + sceneObject->name() + "' has no operation '" +
                                    operation + "'");
    }
}

ButtonBinding& Button::AddBinding(Object& target, std::string operation) {
    return AddBinding(target, std::move(operation), std::monostate{});
}

ButtonBinding& Button::AddBinding(Object& target, std::string operation, const OperationArg& argument) {
    ButtonBinding binding;
    binding.target.Reset(&target);
    binding.operation = std::move(operation);
    // The kind must agree with the field that is filled, since Argument() reads back just the
    // field the kind names. A monostate matches no branch and leaves the kind at None.
    if (const bool* b = std::get_if<bool>(&argument)) {
        binding.argument = BindingArgument::Bool;
        binding.boolValue = *b;
    } else if (const int32_t* i = std::get_if<int32_t>(&argument)) {
        binding.argument = BindingArgument::Int;
        binding.intValue = *i;
    } else if (const float* f = std::get_if<float>(&argument)) {
        binding.argument = BindingArgument::Float;
        binding.floatValue = *f;
    } else if (const std::string* s = std::get_if<std::string>(&argument)) {
        binding.argument = BindingArgument::String;
        binding.stringValue = *s;
    }
    onClick.push_back(std::move(binding));
    // The reference points into onClick, so a later append can invalidate it.
    return onClick.back();
}

// Does not test interactable or the enabled state; the canvas does that before it calls.
void Button::Click() {
    // Counted first, so a binding that reads clickCount() already sees this click.
    ++clicks_;
    // Copied: a binding may edit this button's list (or destroy the button's object at frame end).
    const std::vector<ButtonBinding> bindings = onClick;
    const std::string where = "click of button '" + sceneObject().name() + "'";
    for (const ButtonBinding& binding : bindings) {
        CallGuarded(where.c_str(), [&] { binding.Invoke(); });
    }
    Clicked.Raise(*this);
}

void Button::SetPressed(bool pressed) {
    // The canvas repeats its calls: true on each frame of a hold, and false twice in the frame of
    // a click. Without this return the second false would restart the release timer.
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    if (pressed) {
        sinceRelease_ = -1.0f;
        ShowLook(1.0f);
    } else {
        // Starts the timer only; the look stays at 1 until the next OnFrame.
        sinceRelease_ = 0.0f;
    }
}

void Button::OnFrame() {
    if (pressed_ || sinceRelease_ < 0.0f)
        return;
    sinceRelease_ += engine().time().unscaledDeltaTime();
    // A duration of zero or less gives u = 1, which ends the look on the next frame and avoids
    // dividing by zero.
    const float u = releaseSeconds > 0.0f ? sinceRelease_ / releaseSeconds : 1.0f;
    if (u >= 1.0f) {
        sinceRelease_ = -1.0f;
        ShowLook(0.0f);
        return;
    }
    // A damped swing: from 1 through 0 at a third of the way to a small dip below, then settles.
    const float left = 1.0f - u;
    // 4.712389 is 3π/2, so the cosine is 1 at u = 0 and back at 0 at u = 1. Halfway, 0.25 *
    // cos(2.356) is about -0.18.
    ShowLook(left * left * std::cos(u * 4.712389f));
}

void Button::OnDisable() {
    if (!pressed_ && sinceRelease_ < 0.0f && look_ == 0.0f)
        return;
    pressed_ = false;
    sinceRelease_ = -1.0f;
    ShowLook(0.0f);
}

void Button::ShowLook(float look) {
    look_ = look;
    Transform& placement = transform();
    glm::vec3 scale = placement.localScale();
    // Captured only on leaving rest. Later calls read a scale that is already shrunk, and
    // capturing that would compound the shrink.
    if (!away_) {
        restScale_ = glm::vec2(scale.x, scale.y);
        away_ = true;
    }
    // With pressedScale 0.92, a look of 1 gives 0.92 and a look of -0.18 gives about 1.014, the
    // overshoot.
    const float factor = 1.0f - (1.0f - pressedScale) * look;
    scale.x = restScale_.x * factor;
    scale.y = restScale_.y * factor;
    // Clearing away_ makes the next press capture the scale afresh, so a scale set between presses
    // is respected.
    if (look == 0.0f) {
        scale.x = restScale_.x;
        scale.y = restScale_.y;
        away_ = false;
    }
    placement.SetLocalScale(scale);
    // Only the press darkens: the overshoot of the spring back keeps the colours.
    const float shade = look > 0.0f ? look : 0.0f;
    // Blends each channel from white towards pressedTint: a red of 0.7 at shade 0.5 gives 0.85.
    const Color tint(1.0f + (pressedTint.r - 1.0f) * shade, 1.0f + (pressedTint.g - 1.0f) * shade,
                     1.0f + (pressedTint.b - 1.0f) * shade, 1.0f + (pressedTint.a - 1.0f) * shade);
    for (Graphic* graphic : sceneObject().GetComponentsInChildren<Graphic>(true))
        graphic->stateTint = tint;
}

}  // namespace sf
