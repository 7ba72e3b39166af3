#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/Event.h"
#include "platform/math/Color.h"
#include "platform/reflect/EnumTable.h"
#include "platform/reflect/RecordTable.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sf {

// What an argument-carrying binding passes to its operation.
enum class BindingArgument : int32_t { None, Bool, Int, Float, String };
SF_ENUM(BindingArgument, None, Bool, Int, Float, String)

// One entry of a button's click list: call operation `operation` on `target` with the argument
// chosen by `argument`. The target is a component (any operation its type registers, see
// TypeBuilder::Operation) or a scene object, whose operations are "SetActive" (bool) and
// "Destroy" (no argument).
struct ButtonBinding {
    Ref<Object> target;
    std::string operation;
    BindingArgument argument = BindingArgument::None;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    OperationArg Argument() const;
    // Runs the binding; throws std::invalid_argument for an unknown operation or a wrong argument,
    // std::runtime_error for a target that is gone.
    void Invoke() const;
};

SF_RECORD(ButtonBinding, r) {
    r.Field("target", &ButtonBinding::target)
        .Field("operation", &ButtonBinding::operation)
        .Field("argument", &ButtonBinding::argument)
        .Field("boolValue", &ButtonBinding::boolValue)
        .Field("intValue", &ButtonBinding::intValue)
        .Field("floatValue", &ButtonBinding::floatValue)
        .Field("stringValue", &ButtonBinding::stringValue);
}

// A clickable element (needs a RectTransform). Click() runs the bindings in list order; a failing
// binding is logged as an error naming the button and the operation, and the rest still run.
// Clicks come from touches through the canvas (see Canvas) while interactable, enabled and active.
//
// Pressed look: while a finger that went down on the button is inside it, the canvas holds it
// pressed: at once it shrinks to `pressedScale` about its pivot (its Transform's local x and y
// scale, which the UI draws with, see RectTransform) and every Graphic below it is tinted by
// `pressedTint` (Graphic::stateTint). Let go, it springs back over `releaseSeconds` of unscaled
// time, overshooting its size a little, so it works on a paused game too. Disabling it or its
// object puts it back at rest at once. The look's values are run-time settings, not stored.
class Button : public Component {
    SF_COMPONENT(Button, Component)

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    Color pressedTint{0.7f, 0.7f, 0.72f, 1.0f};
    float pressedScale = 0.92f;
    float releaseSeconds = 0.18f;

    // Appends a binding to a component or scene object, no argument / one argument.
    ButtonBinding& AddBinding(Object& target, std::string operation);
    ButtonBinding& AddBinding(Object& target, std::string operation, const OperationArg& argument);
    void Click();
    // Class-wide: raised by every button's Click(), after its bindings ran, for listeners that react
    // to any click (a tap sound) without knowing the buttons.
    static inline Event<Button&> Clicked;
    // Clicks run so far (for tests and the autoplay report).
    int clickCount() const { return clicks_; }

    // Held down or let go (the canvas calls it as fingers come and go; a demo may too).
    void SetPressed(bool pressed);
    bool isPressed() const { return pressed_; }
    // How pressed it looks: 1 held, 0 at rest; the spring back passes below 0 while it overshoots.
    float pressLook() const { return look_; }

    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowLook(float look);

    int clicks_ = 0;
    bool pressed_ = false;
    // The look shown now, and the seconds since the release (negative: not springing back).
    float look_ = 0.0f;
    float sinceRelease_ = -1.0f;
    // Away from rest: the Transform's x and y scale at rest, put back exactly when the look ends.
    bool away_ = false;
    glm::vec2 restScale_{1.0f};
};

}  // namespace sf
