#pragma once

#include <string>
#include <vector>

#include "platform/base/Event.h"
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
class Button : public Component {
    SF_COMPONENT(Button, Component)

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Appends a binding to a component or scene object, no argument / one argument.
    ButtonBinding& AddBinding(Object& target, std::string operation);
    ButtonBinding& AddBinding(Object& target, std::string operation, const OperationArg& argument);
    void Click();
    // Class-wide: raised by every button's Click(), after its bindings ran, for listeners that react
    // to any click (a tap sound) without knowing the buttons.
    static inline Event<Button&> Clicked;
    // Clicks run so far (for tests and the autoplay report).
    int clickCount() const { return clicks_; }

private:
    int clicks_ = 0;
};

}  // namespace sf
